"""Layouts of the forms off the game's main road: the pause prompt, the countdown, the tutorial
picture, the run mask, the framework's sample menu, credits, dialog and settings, the rights notice
and the test panel. Texts that the code writes are authored empty; every other text is a key."""
from layout import *  # noqa: F401,F403

DIM = "#1A0F24A6"


def dim():
    return node("Dim", STRETCH, components=[image(None, DIM, raycast=True)])


def panel(size, title_key, children, pos=(0, 0)):
    return node("Panel", CENTRE, pos, size, [image("ui_panel", raycast=True)], [
        node("Ribbon", TOP, (0, 30), (480, 120), [image("ui_ribbon")], [
            label("Title", title_key, 52, STRETCH, (0, 10), (0, 0)),
        ]),
        *children,
    ])


def wide_button(name, pos, key, handler, sprite="ui_button_green", size=(300, 104), font=44, anchors=CENTRE):
    return node(name, anchors, pos, size, [image(sprite, raycast=True), button(handler)], [
        label("Label", key, font, STRETCH, (0, 4), (0, 0)),
    ])


def close_button(handler="OnCloseButtonClick"):
    return round_button("CloseButton", (-14, -14), TOP_RIGHT, handler, None, "ui_button_close", 96, 0)


def code_label(name, cid, size, anchors=CENTRE, pos=(0, 0), box=(520, 90), color="#FFFFFF", align="MiddleCenter"):
    """A label whose text the code writes: its shadow and face both carry an id (cid + "Shadow", cid)."""
    return node(name, anchors, pos, box, [], [
        node("Shadow", STRETCH, (0, -5), (0, 0), [text("", size, OUTLINE, align, cid + "Shadow")]),
        node("Face", STRETCH, (0, 0), (0, 0), [text("", size, color, align, cid)]),
    ])


def game_exit_form():
    return form("GameExitForm", "GameExitForm", [
        dim(),
        panel((560, 520), "Exit.Title", [
            wide_button("ResumeButton", (0, 40), "Exit.Resume", "OnCloseSelfButtonClick", size=(380, 110)),
            wide_button("QuitButton", (0, -120), "Game.Quit", "OnQuitButtonClick", "ui_button_orange", (380, 110)),
        ]),
    ])


def countdown_form():
    return form("CountdownForm", "CountdownForm", [
        node("Badge", CENTRE, (0, 120), (260, 260), [image("ui_button_round")], [
            node("Shadow", STRETCH, (0, -8), (0, 0), [text("", 150, OUTLINE, "MiddleCenter", "countdownShadow")]),
            node("Face", STRETCH, (0, 0), (0, 0), [text("", 150, "#FFE066", "MiddleCenter", "countdown")]),
        ]),
    ], {"countdownText": {"ref": "countdown"}})


def tutorials_form():
    return form("TutorialsForm", "TutorialsForm", [
        node("Hint", BOTTOM, (0, 360), (600, 100), [], [label("Text", "Tutorials.Steer", 52, STRETCH, box=(0, 0))]),
        node("Hand", BOTTOM, (0, 200), (150, 150), [image("hint")]),
    ])


def game_mask_form():
    return form("GameMaskForm", "GameMaskForm", [
        node("Mask", STRETCH, components=[image(None, "#00000000", raycast=True)]),
    ])


def menu_form():
    return form("MenuForm", "MenuForm", [
        node("Logo", TOP, (0, -260), (600, 170), [], [
            label("Title", "Game.Title", 96, STRETCH, box=(0, 0)),
        ]),
        wide_button("StartButton", (0, 120), "Menu.Start", "OnStartButtonClick", size=(400, 120), font=52),
        wide_button("SettingButton", (0, -30), "Settings.Title", "OnSettingButtonClick", "ui_button_orange",
                    (400, 110)),
        wide_button("AboutButton", (0, -170), "Menu.About", "OnAboutButtonClick", "ui_button_orange", (400, 110)),
        node("QuitButton", CENTRE, (0, -310), (400, 110),
             [image("ui_button_orange", raycast=True), button("OnQuitButtonClick")],
             [label("Label", "Game.Quit", 44, STRETCH, (0, 4), (0, 0))], oid="quit", active=False),
    ], {"m_QuitButton": {"ref": "quit"}})


def about_form():
    lines = [("About.Title", 64, "#FFE066"), ("About.Design", 40, "#FFFFFF"), ("About.Art", 40, "#FFFFFF"),
             ("About.Sound", 40, "#FFFFFF"), ("About.Thanks", 40, "#FFFFFF")]
    rows = [label("Line%d" % i, key, size, TOP, (0, -60 - 120 * i), (640, 90), color)
            for i, (key, size, color) in enumerate(lines)]
    return form("AboutForm", "AboutForm", [
        node("Backdrop", STRETCH, components=[image("ui_backdrop", raycast=True)]),
        node("Content", CENTRE, (0, 0), (680, 640), [], rows, oid="content"),
    ], {"m_Transform": {"ref": "content"}, "m_ScrollSpeed": 60})


def dialog_form():
    def mode(n, buttons):
        return node("Mode%d" % n, BOTTOM, (0, 110), (600, 120), [], buttons, oid="mode%d" % n, active=(n == 1))

    def dialog_button(kind, n, x, width, sprite):
        handler = {"Confirm": "OnConfirmButtonClick", "Cancel": "OnCancelButtonClick", "Other": "OnOtherButtonClick"}
        return node(kind + "Button", CENTRE, (x, 0), (width, 104), [image(sprite, raycast=True), button(handler[kind])],
                    [code_label("Label", "%s%d" % (kind.lower(), n), 40, STRETCH, (0, 4), (0, 0))])

    modes = [
        mode(1, [dialog_button("Confirm", 1, 0, 300, "ui_button_green")]),
        mode(2, [dialog_button("Cancel", 2, -140, 250, "ui_button_orange"),
                 dialog_button("Confirm", 2, 140, 250, "ui_button_green")]),
        mode(3, [dialog_button("Cancel", 3, -180, 170, "ui_button_orange"),
                 dialog_button("Other", 3, 0, 170, "ui_button_orange"),
                 dialog_button("Confirm", 3, 180, 170, "ui_button_green")]),
    ]
    title = node("Ribbon", TOP, (0, 30), (480, 120), [image("ui_ribbon")], [
        node("Title", STRETCH, (0, 10), (0, 0), [text("", 48, "#FFFFFF", "MiddleCenter", "title")]),
    ])
    message = node("Message", CENTRE, (0, 30), (500, 200), [
        {"type": "Text", "id": "message", "fields": {"text": "", "fontSize": 40, "color": OUTLINE,
                                                     "alignment": "MiddleCenter", "wrap": True, "raycastTarget": False}}])
    texts = lambda kind, ns: [{"ref": "%s%d%s" % (kind, n, part)} for n in ns for part in ("Shadow", "")]
    return form("DialogForm", "DialogForm", [
        dim(),
        node("Panel", CENTRE, (0, 0), (620, 520), [image("ui_panel", raycast=True)], [title, message, *modes]),
    ], {"m_TitleText": {"ref": "title"}, "m_MessageText": {"ref": "message"},
        "m_ModeObjects": [{"ref": "mode1"}, {"ref": "mode2"}, {"ref": "mode3"}],
        "m_ConfirmTexts": texts("confirm", (1, 2, 3)), "m_CancelTexts": texts("cancel", (2, 3)),
        "m_OtherTexts": texts("other", (3,))})


def setting_form():
    def toggle(name, oid, pos, size=(96, 72)):
        return node(name, ([1, 0.5], [1, 0.5]), pos, size,
                    [image("settingButtonBg_0", raycast=True, cid=oid + "Bg"),
                     {"type": "Toggle", "id": oid, "fields": {"isOn": True, "graphic": {"ref": oid + "Check"},
                                                              "targetGraphic": {"ref": oid + "Bg"}}}],
                    [node("Check", STRETCH, components=[image("settingButtonBg_1", cid=oid + "Check")])])

    def slider(oid):
        return node("Volume", LEFT, (200, 0), (190, 28), [
            image("ui_bar_bg", raycast=True),
            {"type": "Slider", "id": oid, "fields": {"minValue": 0, "maxValue": 1, "value": 1,
                                                     "fillRect": {"ref": oid + "Fill"}}}], [
            node("Fill", STRETCH, components=[image("ui_bar_fill")], oid=oid + "Fill"),
        ], pivot=(0, 0.5))

    def sound_row(name, key, y, group):
        return node(name, TOP, (0, y), (520, 100), [image("ui_row")], [
            node("Label", LEFT, (30, 0), (170, 70), [text(key, 34, OUTLINE, "MiddleLeft")], pivot=(0, 0.5)),
            slider("m_%sVolumeSlider" % group),
            toggle("Mute", "m_%sMuteToggle" % group, (-62, 0)),
        ])

    def language(name, key, x, y, oid):
        return node(name, TOP, (x, y), (250, 84), [image("ui_row")], [
            node("Label", LEFT, (24, 0), (150, 60), [text(key, 32, OUTLINE, "MiddleLeft")], pivot=(0, 0.5)),
            toggle("Choose", oid, (-46, 0), (64, 50)),
        ])

    rows = [sound_row("Music", "Settings.Music", -150, "Music"), sound_row("Sound", "Settings.Sound", -260, "Sound"),
            sound_row("UISound", "Settings.UISound", -370, "UISound"),
            language("English", "Language.English", -135, -480, "m_EnglishToggle"),
            language("ChineseSimplified", "Language.ChineseSimplified", 135, -480, "m_ChineseSimplifiedToggle"),
            language("ChineseTraditional", "Language.ChineseTraditional", -135, -574, "m_ChineseTraditionalToggle"),
            language("Korean", "Language.Korean", 135, -574, "m_KoreanToggle"),
            node("Tips", TOP, (0, -660), (520, 60), [{"type": "CanvasGroup", "id": "tips"}],
                 [label("Text", "Settings.RestartTip", 32, STRETCH, box=(0, 0), color="#FFE066")], active=False),
            wide_button("SubmitButton", (0, 90), "Settings.Submit", "OnSubmitButtonClick", anchors=BOTTOM)]
    refs = {k: {"ref": k} for k in ["m_MusicMuteToggle", "m_MusicVolumeSlider", "m_SoundMuteToggle",
                                    "m_SoundVolumeSlider", "m_UISoundMuteToggle", "m_UISoundVolumeSlider",
                                    "m_EnglishToggle", "m_ChineseSimplifiedToggle", "m_ChineseTraditionalToggle",
                                    "m_KoreanToggle"]}
    refs["m_LanguageTipsCanvasGroup"] = {"ref": "tips"}
    return form("SettingForm", "SettingForm", [
        dim(),
        node("Panel", CENTRE, (0, -10), (600, 900), [image("ui_panel", raycast=True)], [
            node("Ribbon", TOP, (0, 30), (480, 120), [image("ui_ribbon")], [
                label("Title", "Settings.Title", 56, STRETCH, (0, 10), (0, 0)),
            ]),
            *rows,
        ]),
    ], refs)


def copyright_form():
    notice = node("Notice", CENTRE, (0, -20), (500, 380), [
        {"type": "Text", "id": "context", "fields": {"text": "", "fontSize": 34, "color": OUTLINE,
                                                     "alignment": "MiddleCenter", "wrap": True, "raycastTarget": False}}])
    return form("CopyrightForm", "CopyrightForm", [
        dim(),
        panel((600, 600), "Copyright.Title", [notice, close_button()]),
    ], {"context": {"ref": "context"}, "rightsHolder": "© 2026 Frimble Games"})


def debug_form():
    def stepper(name, key, y, handler, amount):
        return node(name, CENTRE, (0, y), (520, 110), [image("ui_row")], [
            node("Label", LEFT, (30, 0), (180, 80), [text(key, 40, OUTLINE, "MiddleLeft")], pivot=(0, 0.5)),
            wide_button("Minus", (-190, 0), "Debug.Minus", "%s(-%d)" % (handler, amount), "ui_button_orange",
                        (120, 84), 48, ([1, 0.5], [1, 0.5])),
            wide_button("Plus", (-60, 0), "Debug.Plus", "%s(%d)" % (handler, amount), "ui_button_green",
                        (120, 84), 48, ([1, 0.5], [1, 0.5])),
        ])
    return form("DebugForm", "DebugForm", [
        dim(),
        panel((600, 760), "Debug.Title", [
            wide_button("LogButton", (0, 170), "Debug.Log", "OnLogFormButtonClick", size=(420, 104)),
            wide_button("MediationButton", (0, 40), "Debug.Mediation", "OnMediationDebugButtonClick",
                        size=(420, 104)),
            stepper("Level", "Debug.Level", -100, "OnChangeLevelButtonClick", 1),
            stepper("Coin", "Debug.Coin", -230, "OnChangeCoinButtonClick", 1000),
            close_button(),
        ]),
    ])


FORMS = [("GameExitForm", game_exit_form), ("CountdownForm", countdown_form), ("TutorialsForm", tutorials_form),
         ("GameMaskForm", game_mask_form), ("MenuForm", menu_form), ("AboutForm", about_form),
         ("DialogForm", dialog_form), ("SettingForm", setting_form), ("CopyrightForm", copyright_form),
         ("DebugForm", debug_form)]
