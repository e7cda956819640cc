"""The result screen of a lost run: a ribbon title, the countdown ring with the seconds left inside
it, the revive button (a rewarded advert) under the ring and the continue button below."""
from layout import *  # noqa: F401,F403


def game_failed_form():
    ring = node("Countdown", CENTRE, (0, 70), (320, 320), [image("ui_ring_bg")], [
        node("Fill", STRETCH, components=[image("ui_ring_fill", type="Filled", fillMethod="Radial360",
                                                fillOrigin=2, fillClockwise=True, fillAmount=1, cid="ring")]),
        node("Seconds", CENTRE, (0, 6), (200, 160), [text("", 132, OUTLINE, "MiddleCenter", "seconds")]),
    ])
    revive = node("ReviveButton", CENTRE, (0, -200), (440, 148),
                  [image("ui_button_orange", raycast=True), button("OnReviveButtonClick")], [
                      node("Video", LEFT, (84, 6), (84, 63), [image("ui_video")]),
                      label("Label", "Failed.Revive", 52, CENTRE, (44, 6), (280, 80)),
                  ])
    carry_on = node("ContinueButton", CENTRE, (0, -370), (300, 104),
                    [image("ui_button_green", raycast=True), button("OnContinueButtonClick")], [
                        label("Label", "Failed.Continue", 40, CENTRE, (0, 6), (260, 60)),
                    ])
    return form("GameFailedForm", "GameFailedForm", [
        node("Dim", STRETCH, components=[image(None, "#1A0F24A6", raycast=True)]),
        node("Content", STRETCH, children=[
            node("Ribbon", TOP, (0, -320), (580, 130), [image("ui_ribbon")], [
                label("Title", "Failed.Title", 50, STRETCH, (0, 10), (0, 0)),
            ]),
            ring, revive, carry_on,
        ]),
    ], {"countdownImage": {"ref": "ring"}, "countdownText": {"ref": "seconds"}})


FORMS = [("GameFailedForm", game_failed_form)]
