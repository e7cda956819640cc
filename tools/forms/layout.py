"""The building blocks of the form layouts: rectangles, nodes, images, texts, buttons, labels and
forms on the 720 x 1280 (9:16) canvas, and the writer of the JSON they become."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "Assets", "GameMain")
FORMS = os.path.join(ROOT, "Resources_Release", "UI", "UIForms")
OUTLINE = "#4A2C5E"

STRETCH = ([0, 0], [1, 1])
CENTRE = ([0.5, 0.5], [0.5, 0.5])
TOP = ([0.5, 1], [0.5, 1])
TOP_LEFT = ([0, 1], [0, 1])
TOP_RIGHT = ([1, 1], [1, 1])
BOTTOM = ([0.5, 0], [0.5, 0])
LEFT = ([0, 0.5], [0, 0.5])


def rect(anchors, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": anchors[0], "anchorMax": anchors[1],
                                                "pivot": list(pivot), "sizeDelta": list(size),
                                                "anchoredPosition": list(pos)}}


def node(name, anchors, pos=(0, 0), size=(0, 0), components=(), children=(), oid=None, active=True,
         pivot=(0.5, 0.5)):
    n = {"name": name, "layer": "UI", "components": [rect(anchors, pos, size, pivot)] + list(components)}
    if oid:
        n["id"] = oid
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color="#FFFFFF", raycast=False, cid=None, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"atlas": "NormalUI", "name": sprite}
    fields.update(extra)
    c = {"type": "Image", "fields": fields}
    if cid:
        c["id"] = cid
    return c


def text(key, size, color="#FFFFFF", align="MiddleCenter", cid=None):
    c = {"type": "Text", "fields": {"text": key, "fontSize": size, "color": color, "alignment": align,
                                    "wrap": False, "raycastTarget": False}}
    if cid:
        c["id"] = cid
    return c


def button(handler, sound=1):
    return {"type": "CommonButton", "fields": {"onClick": handler, "clickSound": sound}}


def label(name, key, size, anchors=CENTRE, pos=(0, 0), box=(520, 90), color="#FFFFFF", shadow=OUTLINE,
          align="MiddleCenter", cid=None):
    """A text with a drop shadow under it, so that it reads on any background."""
    children = []
    if shadow:
        children.append(node("Shadow", STRETCH, (0, -5), (0, 0), [text(key, size, shadow, align)]))
    children.append(node("Face", STRETCH, (0, 0), (0, 0), [text(key, size, color, align, cid)]))
    return node(name, anchors, pos, box, [], children)


def form(name, logic, children, fields=None, order=0):
    return {"name": name, "layer": "UI",
            "components": [rect(STRETCH), {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}},
                           {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
                           {"type": logic, "fields": fields or {}}],
            "children": children}


def round_button(name, pos, anchors, handler, icon, bg="ui_button_round", size=112, icon_size=80, sound=1,
                 bg_id=None, icon_id=None):
    icons = [node("Icon", CENTRE, (0, 4), (icon_size, icon_size), [image(icon, cid=icon_id)])] if icon else []
    return node(name, anchors, pos, (size, size), [image(bg, raycast=True, cid=bg_id), button(handler, sound)], icons)


def write(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")
