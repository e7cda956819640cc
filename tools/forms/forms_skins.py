"""The skin forms: the skin reward form (a new skin offered after the skin progress fills) and the
skin shop (cone and top tabs over a scrolling grid of skin cards, three to a row)."""
from layout import *  # noqa: F401,F403

DIM = "#1A0F24CC"


def no_handler_button():
    """A button that only signals its own listeners (the grid's cells listen to theirs)."""
    return {"type": "CommonButton", "fields": {"onClick": "", "clickSound": 0}}


def unlock_skin_form():
    stage = [
        node("Frame", CENTRE, (0, 110), (580, 640), [image("tk_y", cid="theme0")]),
        node("Rays", CENTRE, (0, 190), (560, 560), [image("deng_y", cid="theme1")]),
        node("Glow", CENTRE, (0, 190), (340, 340), [image("deng_y", "#FFFFFFC0", cid="theme2")]),
        node("Podium", CENTRE, (0, -10), (340, 140), [image("tai_y", cid="theme3")]),
        node("SkinPoint", CENTRE, (0, 10), (10, 10), oid="skinPoint"),
    ]
    title = node("Ribbon", CENTRE, (0, 470), (540, 130), [image("ui_ribbon", cid="skinImage")], [
        label("Title", "UnlockSkin.Title", 54, STRETCH, (0, 10), (0, 0)),
    ])
    claims = node("ClaimButtons", CENTRE, (0, -330), (440, 148), [], [
        node("AdClaimButton", STRETCH, components=[image("ui_button_orange", raycast=True),
                                                   button("OnClaimButtonClick")], children=[
            label("Label", "UnlockSkin.Claim", 52, STRETCH, (0, 6), (0, 0)),
        ]),
        node("FreeClaimButton", STRETCH, components=[image("ui_button_green", raycast=True),
                                                     button("OnClaimFreeButtonClick")], children=[
            label("Label", "UnlockSkin.ClaimFree", 46, STRETCH, (0, 6), (0, 0)),
        ], active=False),
    ], oid="claimGroup")
    close = node("CloseButton", CENTRE, (0, -480), (280, 84),
                 [image("ui_pill_dark", raycast=True), button("OnCloseButtonClick"), {"type": "CanvasGroup"}], [
                     label("Label", "UnlockSkin.NoThanks", 36, STRETCH, (0, 2), (0, 0), shadow=None),
                 ], oid="closeButton")
    return form("UnlockSkinForm", "UnlockSkinForm", [
        node("Dim", STRETCH, components=[image(None, DIM, raycast=True)]),
        *stage, title, claims, close,
    ], {"skinImage": {"ref": "skinImage"}, "createSkinPoint": {"ref": "skinPoint"},
        "claimButtonGroup": {"ref": "claimGroup"}, "closeButton": {"ref": "closeButton"},
        "changeImageGroup": [{"ref": f"theme{i}"} for i in range(4)]})


CELL_W, CELL_H, CELL_GAP = 190, 212, 15


def skin_cell(i):
    x = (i - 1) * (CELL_W + CELL_GAP)
    return node(f"SkinCell{i}", CENTRE, (x, 0), (CELL_W, CELL_H), [
        {"type": "SkinRowCellView", "id": f"cell{i}",
         "fields": {"mask": {"ref": f"mask{i}"}, "bg": {"ref": f"bg{i}"}, "skinIcon": {"ref": f"icon{i}"},
                    "text": {"ref": f"text{i}"}, "selectButton": {"ref": f"select{i}"},
                    "unlockButton": {"ref": f"unlock{i}"}}},
    ], [
        node("Card", STRETCH, components=[image("pifu2", raycast=True, cid=f"bg{i}"),
                                          dict(no_handler_button(), id=f"select{i}")]),
        node("Icon", CENTRE, (0, 22), (136, 136), [image("skin_lower_01", cid=f"icon{i}")]),
        # Left of the badge (the tick of the worn card, the padlock of a locked one).
        node("Label", BOTTOM, (-14, 30), (136, 48), [image(None, "#00000000", raycast=True),
                                                    dict(no_handler_button(), id=f"unlock{i}")], [
            node("Text", STRETCH, components=[text("", 25, OUTLINE, "MiddleCenter", f"text{i}")]),
        ]),
        node("Mask", STRETCH, components=[image(None, "#1A0F2480")], oid=f"mask{i}", active=False),
    ])


def choose_skin_form():
    stage = [
        node("Rays", CENTRE, (0, 270), (470, 470), [image("deng_y", cid="theme1")]),
        node("Glow", CENTRE, (0, 270), (300, 300), [image("deng_y", "#FFFFFFC0", cid="theme2")]),
        node("Podium", CENTRE, (0, 130), (320, 132), [image("tai_y", cid="theme3")]),
        node("SkinPoint", CENTRE, (0, 150), (10, 10), oid="skinPoint"),
    ]
    wallet = node("Coins", CENTRE, (-200, 440), (240, 80), [image("ui_pill_dark")], [
        node("CoinIcon", LEFT, (8, 0), (88, 88), [image("coin")]),
        node("Value", STRETCH, (22, 0), (-60, 0), [text("", 44, "#FFFFFF", "MiddleCenter", "coinText")]),
    ])
    tabs = [
        node("ConeTab", CENTRE, (-160, 30), (300, 104), [image("ui_button_orange", raycast=True),
                                                        button("OnLowerButtonClick")], [
            label("Label", "Shop.Cones", 44, STRETCH, (0, 6), (0, 0)),
        ]),
        node("TopTab", CENTRE, (160, 30), (300, 104), [image("ui_button_blue", raycast=True),
                                                      button("OnUpperButtonClick")], [
            label("Label", "Shop.Toppings", 44, STRETCH, (0, 6), (0, 0)),
        ]),
    ]
    grid = node("Grid", CENTRE, (0, -320), (680, 600), [image("k_y", cid="theme4")], [
        node("List", STRETCH, (0, 0), (-36, -36), [image(None, "#00000000", raycast=True),
                                                  {"type": "ScrollList", "id": "scroller",
                                                   "fields": {"paddingTop": 6, "paddingBottom": 6}}]),
    ])
    row = node("RowTemplate", TOP, (0, 0), (0, 226.3), [
        {"type": "SkinCellView", "id": "rowView",
         "fields": {"rowCellViews": [{"ref": f"cell{i}"} for i in range(3)]}},
    ], [skin_cell(i) for i in range(3)], oid="rowTemplate", active=False)
    f = form("ChooseSkinForm", "ChooseSkinForm", [
        node("Dim", STRETCH, components=[image(None, DIM, raycast=True)]),
        node("Panel", CENTRE, (0, -16), (690, 1190), [image("bg_y", raycast=True, cid="theme0")]),
        node("Ribbon", CENTRE, (0, 560), (500, 124), [image("ui_ribbon")], [
            label("Title", "Shop.Title", 52, STRETCH, (0, 10), (0, 0)),
        ]),
        round_button("CloseButton", (300, 440), CENTRE, "OnCloseButtonClick", None, "ui_button_close", 96, 0),
        wallet, *stage, *tabs, grid, row,
    ], {"scrollerController": {"ref": "controller"}, "createSkinPoint": {"ref": "skinPoint"},
        "coinText": {"ref": "coinText"}, "changeImageGroup": [{"ref": f"theme{i}"} for i in range(5)]})
    f["id"] = "shop"
    f["components"].append({"type": "SkinScrollerController", "id": "controller",
                            "fields": {"scroller": {"ref": "scroller"}, "cellViewTemplate": {"ref": "rowTemplate"},
                                       "skinForm": {"ref": "shopLogic"}, "numberOfCellsPerRow": 3}})
    for c in f["components"]:
        if c["type"] == "ChooseSkinForm":
            c["id"] = "shopLogic"
    return f


FORMS = [("UnlockSkinForm", unlock_skin_form), ("ChooseSkinForm", choose_skin_form)]
