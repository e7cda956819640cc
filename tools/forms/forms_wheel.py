"""Layouts of the lucky draw and its prompt, the star settle and three-star forms and the level
select list (720 x 1280 canvas, panels in the middle)."""
from layout import *  # noqa: F401,F403

DIM = "#1A0F24CC"
RIGHT = ([1, 0.5], [1, 0.5])


def dim():
    return node("Dim", STRETCH, components=[image(None, DIM, raycast=True)])


def ribbon(key, y, width=540):
    return node("Ribbon", TOP, (0, y), (width, 130), [image("ui_ribbon")], [
        label("Title", key, 52, STRETCH, (0, 10), (0, 0)),
    ])


def pill_button(name, anchors, pos, size, sprite, handler, key, text_size, oid=None, advert=False, active=True):
    children = []
    if advert:
        children.append(node("Advert", LEFT, (58, 4), (64, 60), [image("advert_badge")]))
        children.append(label("Label", key, text_size, STRETCH, (34, 4), (-80, 0)))
    else:
        children.append(label("Label", key, text_size, STRETCH, (0, 4), (0, 0)))
    return node(name, anchors, pos, size, [image(sprite, raycast=True), button(handler)], children,
                oid=oid, active=active)


def counter(name, pos, icon, icon_id, text_id):
    return node(name, CENTRE, pos, (220, 80), [image("ui_pill_dark")], [
        node("Icon", LEFT, (8, 0), (88, 88), [image(icon)], oid=icon_id),
        node("Value", STRETCH, (22, 0), (-60, 0), [text("", 44, "#FFFFFF", "MiddleCenter", text_id)]),
    ])


def lucky_draw_form():
    counters = node("StepGroup1", STRETCH, oid="step1", children=[
        ribbon("LuckyDraw.Title", -200),
        counter("Coins", (-130, 326), "coin", "coinTrans", "coinText"),
        counter("Hints", (130, 326), "hint", "hintTrans", "hintText"),
    ])
    wheel = node("StepGroup2", STRETCH, oid="step2", children=[
        node("Wheel", CENTRE, (0, -56), (560, 560), [image("wheel"), {"type": "Roulette", "id": "roulette"}]),
        node("Hub", CENTRE, (0, -56), (120, 120), [image("wheel_hub")]),
        node("Pointer", CENTRE, (0, 228), (84, 112), [image("wheel_pointer")]),
        pill_button("SpinButton", CENTRE, (0, -430), (380, 128), "ui_button_orange", "OnSpinButtonClick",
                    "LuckyDraw.Spin", 52, oid="spin"),
        pill_button("SpinAgainButton", CENTRE, (0, -430), (400, 128), "ui_button_green", "OnSpinAgainButtonClick",
                    "LuckyDraw.SpinAgain", 42, oid="spinAgain", advert=True, active=False),
        pill_button("CloseButton", CENTRE, (0, -556), (220, 80), "ui_pill_dark", "OnCloseButtonClick",
                    "Common.Close", 36, oid="close", active=False),
    ])
    return form("LuckyDrawForm", "LuckyDrawForm", [dim(), counters, wheel], {
        "stepGroup1": {"ref": "step1"}, "stepGroup2": {"ref": "step2"}, "spinButtonTrans": {"ref": "spin"},
        "spinAgainButtonTrans": {"ref": "spinAgain"}, "closeButtonTrans": {"ref": "close"},
        "coinText": {"ref": "coinText"}, "hintText": {"ref": "hintText"}, "coinTrans": {"ref": "coinTrans"},
        "hintTrans": {"ref": "hintTrans"}, "roulette": {"ref": "roulette"}})


def force_lucky_draw_form():
    return form("ForceLuckyDrawForm", "ForceLuckyDrawForm", [
        dim(),
        node("Panel", CENTRE, (0, 0), (600, 660), [image("ui_panel", raycast=True)], [
            ribbon("ForceLuckyDraw.Title", 30, 480),
            node("Wheel", CENTRE, (0, 66), (320, 320), [image("wheel")]),
            node("Hub", CENTRE, (0, 66), (70, 70), [image("wheel_hub")]),
            node("Pointer", CENTRE, (0, 226), (52, 70), [image("wheel_pointer")]),
            label("Text", "ForceLuckyDraw.Text", 34, CENTRE, (0, -138), (540, 60), color=OUTLINE, shadow=None),
            pill_button("PrizeButton", CENTRE, (0, -236), (380, 120), "ui_button_orange", "OnPrizeButtonClick",
                        "ForceLuckyDraw.Go", 46),
        ]),
    ])


def big_star(name, pos, size, oid, on=True):
    """An empty star slot with the earned star over it; `oid` names the earned star."""
    return node(name, CENTRE, pos, (size, size * 136 / 128), [image("star_off")], [
        node("Earned", STRETCH, components=[image("star_on")], oid=oid, active=on),
    ])


def game_settle_form():
    stars = [big_star("Star1", (-180, 120), 150, "star1"), big_star("Star2", (0, 160), 190, "star2"),
             big_star("Star3", (180, 120), 150, "star3")]
    level = node("Level", CENTRE, (0, 320), (400, 90), [], [
        label("Label", "Settle.Level", 50, LEFT, (95, 0), (190, 90), color=OUTLINE, shadow=None, align="MiddleRight"),
        node("Number", CENTRE, (100, 0), (180, 90), [text("", 56, "#FF8A3D", "MiddleLeft", "levelText")]),
    ])
    total = node("StarTotal", CENTRE, (0, -20), (240, 84), [image("ui_pill_dark")], [
        node("Icon", LEFT, (10, 2), (76, 80), [image("star_on")]),
        node("Value", STRETCH, (26, 0), (-70, 0), [text("", 42, "#FFFFFF", "MiddleCenter", "starText")]),
    ])
    panel = node("Panel", CENTRE, (0, 20), (620, 860), [image("ui_panel", raycast=True)], [
        ribbon("Success.Title", 30),
        round_button("BackButton", (-14, -14), TOP_RIGHT, "OnBackButtonClick", None, "ui_button_close", 96, 0),
        level, *stars, total,
        pill_button("PrizeButton", CENTRE, (0, -160), (420, 136), "ui_button_orange", "OnPrizeButtonClick",
                    "Settle.Prize", 44, oid="prize", advert=True),
        pill_button("NextLevelButton", CENTRE, (0, -310), (360, 120), "ui_button_green", "OnNextLevelButtonClick",
                    "Settle.Next", 50, oid="next"),
    ])
    return form("GameSettleForm", "GameSettleForm", [
        dim(), panel,
        pill_button("RetryButton", CENTRE, (0, -460), (220, 80), "ui_pill_dark", "OnRetryButtonClick",
                    "Settle.Retry", 38, oid="retry"),
    ], {"levelText": {"ref": "levelText"}, "starText": {"ref": "starText"},
        "starGroup": [{"ref": "star1"}, {"ref": "star2"}, {"ref": "star3"}], "prizeTrans": {"ref": "prize"},
        "nextLevelTrans": {"ref": "next"}, "retryTrans": {"ref": "retry"}})


def collect_3_star_form():
    stars = [big_star("Star1", (-170, 70), 140, "star1"), big_star("Star2", (0, 110), 170, "star2"),
             big_star("Star3", (170, 70), 140, "star3")]
    return form("Collect3StarForm", "Collect3StarForm", [
        dim(),
        node("Panel", CENTRE, (0, 20), (620, 640), [image("ui_panel", raycast=True)], [
            ribbon("Collect3Star.Title", 30, 500),
            *stars,
            label("Text", "Collect3Star.Text", 36, CENTRE, (0, -60), (560, 60), color=OUTLINE, shadow=None),
            pill_button("CollectButton", CENTRE, (0, -180), (420, 130), "ui_button_orange", "OnCollectButtonClick",
                        "Collect3Star.Collect", 42, advert=True),
        ]),
        # The fade's group is the button's parent: the button keeps its own group for its press dimming.
        node("Close", CENTRE, (0, -420), (220, 80), [{"type": "CanvasGroup"}], [
            pill_button("CloseButton", STRETCH, (0, 0), (0, 0), "ui_pill_dark", "OnCloseButtonClick",
                        "Common.Close", 36),
        ], oid="close"),
    ], {"starGroup": [{"ref": "star1"}, {"ref": "star2"}, {"ref": "star3"}], "closeTrans": {"ref": "close"}})


ROW_X = [-264, -132, 0, 132, 264]
ROW_Y = [-160, -310]


def level_row(i):
    p = f"row{i}_"
    x, y = ROW_X[i % 5], ROW_Y[i // 5]
    stars = node("Stars", CENTRE, (0, -66), (120, 40), [], [
        node(f"Star{k + 1}", CENTRE, (sx, sy), (38, 40), [], [
            node("Empty", STRETCH, components=[image("star_off")]),
            node("Earned", STRETCH, components=[image("star_on")]),
        ]) for k, (sx, sy) in enumerate([(-38, 4), (0, -2), (38, 4)])
    ], oid=p + "stars")
    value = node("Value", CENTRE, (0, 6), (112, 112), [], [
        node("Number", STRETCH, (0, 2), (0, 0), [text("", 52, "#FFFFFF", "MiddleCenter")]),
        node("Lock", CENTRE, (0, 2), (72, 72), [image("level_lock")]),
    ], oid=p + "value")
    tile = node("Tile", CENTRE, (0, 6), (112, 112),
                [image("level_tile", raycast=True), {**button("", 0), "id": p + "button"}])
    mask = node("Mask", CENTRE, (0, 6), (112, 112), [image("level_tile", "#3A2A4EB0", raycast=True)],
                oid=p + "mask")
    return node(f"Level{i + 1}", TOP, (x, y), (124, 150), [
        {"type": "LevelRowCellView", "id": p + "view", "fields": {
            "star": {"ref": p + "stars"}, "value": {"ref": p + "value"}, "mask": {"ref": p + "mask"},
            "chooseButton": {"ref": p + "button"}}},
    ], [tile, value, stars, mask])


def level_page():
    tip = node("Tip", TOP, (0, -44), (360, 64), [], [
        node("Open", STRETCH, children=[
            node("Icon", LEFT, (90, 0), (56, 60), [image("star_on")]),
            node("Text", STRETCH, (30, 0), (-60, 0), [text("", 40, OUTLINE, "MiddleCenter")]),
        ]),
        node("Locked", STRETCH, children=[
            node("Label", LEFT, (100, 0), (180, 60), [text("ChooseLevel.Needs", 34, OUTLINE, "MiddleRight")]),
            node("Text", CENTRE, (44, 0), (80, 60), [text("", 40, OUTLINE, "MiddleCenter")]),
            node("Icon", CENTRE, (104, 0), (52, 56), [image("star_on")]),
        ]),
    ], oid="tip")
    rows = [level_row(i) for i in range(10)]
    return node("PageTemplate", ([0, 1], [1, 1]), (0, 0), (0, 417), [
        {"type": "LevelCellView", "id": "pageView", "fields": {
            "levelRowCellViewGroup": [{"ref": f"row{i}_view"} for i in range(10)], "tip": {"ref": "tip"}}},
    ], [node("Background", STRETCH, (0, 0), (-10, -6), [image("ui_panel")]), tip, *rows],
        oid="pageTemplate", active=False, pivot=(0.5, 1))


def choose_level_form():
    total = node("StarTotal", TOP, (0, -256), (240, 84), [image("ui_pill_dark")], [
        node("Icon", LEFT, (10, 2), (76, 80), [image("star_on")]),
        node("Value", STRETCH, (26, 0), (-70, 0), [text("", 42, "#FFFFFF", "MiddleCenter", "starText")]),
    ])
    scroller = node("List", STRETCH, (0, -85), (-40, -470), [
        image(None, "#00000000", raycast=True),
        {"type": "ScrollList", "fields": {"spacing": 16, "paddingTop": 8, "paddingBottom": 24}, "id": "scrollList"},
        {"type": "LevelScrollerController", "id": "controller", "fields": {
            "scrollList": {"ref": "scrollList"}, "cellViewTemplate": {"ref": "pageView"}}},
    ])
    return form("ChooseLevelForm", "ChooseLevelForm", [
        node("Backdrop", STRETCH, components=[image("ui_backdrop", raycast=True)]),
        ribbon("ChooseLevel.Title", -130, 440),
        round_button("BackButton", (84, -110), TOP_LEFT, "OnBackButtonClick", None, "ui_button_close", 96, 0),
        total, scroller, level_page(),
    ], {"levelScrollerController": {"ref": "controller"}, "starText": {"ref": "starText"}})


FORMS = [("LuckyDrawForm", lucky_draw_form), ("ForceLuckyDrawForm", force_lucky_draw_form),
         ("GameSettleForm", game_settle_form), ("Collect3StarForm", collect_3_star_form),
         ("ChooseLevelForm", choose_level_form)]
