"""The resource update screen: not a form (it has no form id) but a canvas of its own over
everything, made by the update procedure while resources download. It looks like the splash: the
backdrop, the logo and the title, then a line of progress text and a bar that fills as bytes
arrive."""
from layout import *  # noqa: F401,F403


def wrapped(component):
    component["fields"]["wrap"] = True
    return component


def update_resource_form():
    fill = node("Fill", ([0, 0], [0, 1]), components=[image("ui_bar_fill")])
    fill["components"][0]["id"] = "fillRect"
    bar = node("Bar", BOTTOM, (0, 230), (500, 48), [image("ui_bar_bg"),
               {"type": "Slider", "id": "slider",
                "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                           "fillRect": {"ref": "fillRect"}}}], [fill])
    return {
        "name": "UpdateResourceForm", "layer": "UI",
        "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 30001}},
                       {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                           "referenceResolution": [720, 1280]}},
                       {"type": "GraphicRaycaster"},
                       {"type": "UpdateResourceForm", "fields": {"m_DescriptionText": {"ref": "description"},
                                                                 "m_ProgressSlider": {"ref": "slider"}}}],
        "children": [
            node("Backdrop", STRETCH, components=[image("ui_backdrop", raycast=True)]),
            node("Cone", CENTRE, (0, 120), (280, 380), [image("ui_logo_cone")]),
            # Shown before the dictionary has loaded: the title is the name itself.
            node("Title", CENTRE, (0, -150), (640, 130), [], [label("Text", "Frimble", 104, STRETCH, box=(0, 0))]),
            # A long line (counts, sizes, share and speed): two lines of it fit.
            node("Description", BOTTOM, (0, 320), (640, 96),
                 [wrapped(text("", 30, OUTLINE, "MiddleCenter", "description"))]),
            bar,
        ]}


FORMS = [("UpdateResourceForm", update_resource_form)]
