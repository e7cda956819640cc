#!/usr/bin/env python3
"""Writes the form assets (Assets/GameMain/Resources_Release/UI/UIForms/*.template) and the splash,
menu, main and end scenes from the layouts below. The canvas is 720 x 1280 (9:16); anchors keep the top
bar at the top, the start hint at the bottom and panels in the middle on screens of any shape.
The building blocks are in layout.py; a family of forms may live in a module of its own beside
this one, listed in FORM_MODULES. Run it after changing a layout and commit what it writes."""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import *  # noqa: F401,F403


def menu_main_form():
    return form("MenuMainForm", "MenuMainForm", [
        node("Logo", TOP, (0, -250), (600, 170), [], [
            label("Title", "Game.Title", 96, STRETCH, box=(0, 0), color="#FFFFFF"),
        ]),
        round_button("SettingButton", (84, -230), TOP_LEFT, "OnSettingButtonClick", "ui_gear"),
        round_button("SkinButton", (84, -370), TOP_LEFT, "OnChooseSkinButtonClick", "ui_shirt"),
        node("SkinLabel", TOP_LEFT, (84, -446), (160, 40), [text("Menu.Skins", 30, "#FFFFFF")]),
        node("StartHint", BOTTOM, (0, 330), (600, 100), [], [
            label("TapToStart", "Menu.TapToStart", 64, STRETCH, box=(0, 0)),
        ]),
        node("Hand", BOTTOM, (40, 190), (150, 150), [image("hint")]),
    ])


def constant_form():
    pill_text = lambda cid: node("Value", STRETCH, (22, 0), (-60, 0), [text("", 44, "#FFFFFF", "MiddleCenter", cid)])
    return form("ConstantForm", "ConstantForm", [
        node("Coins", TOP_LEFT, (166, -76), (220, 80), [image("ui_pill_dark")], [
            node("CoinIcon", LEFT, (8, 0), (92, 92), [image("coin")], oid="coinFlyEnd"),
            pill_text("coinText"),
        ]),
        node("Level", TOP, (24, -76), (160, 80), [image("ui_pill_dark")], [
            node("Value", STRETCH, (0, 0), (0, 0), [text("", 42, "#FFE066", "MiddleCenter", "levelText")]),
        ]),
        round_button("SoundButton", (-194, -76), TOP_RIGHT, "OnSoundButtonClick", "1an_yin1", "settingButtonBg_1",
                     96, 68, 0, icon_id="soundImage"),
        round_button("VibrationButton", (-84, -76), TOP_RIGHT, "OnVibrationButtonClick", "1an_zhen1",
                     "settingButtonBg_1", 96, 68, icon_id="vibrationImage"),
        # Hidden tap spots: ten taps on the level pill open the test panel, on the coin pill the notice.
        node("DebugSpot", TOP, (24, -76), (160, 80), [image(None, "#00000000", raycast=True), {"type": "OpenDebug"}]),
        node("CopyrightSpot", TOP_LEFT, (166, -76), (220, 80),
             [image(None, "#00000000", raycast=True), {"type": "OpenCopyright"}]),
    ], {"coinText": {"ref": "coinText"}, "levelText": {"ref": "levelText"},
        "vibrationImage": {"ref": "vibrationImage"}, "soundImage": {"ref": "soundImage"},
        "coinFlyEnd": {"ref": "coinFlyEnd"}})


def settings_form():
    def row(name, key, y, handler, icon, sound=1):
        return node(name, CENTRE, (0, y), (500, 124), [image("ui_row")], [
            node("Label", LEFT, (40, 0), (300, 80), [text(key, 46, OUTLINE, "MiddleLeft")], pivot=(0, 0.5)),
            round_button("Toggle", (-74, 2), ([1, 0.5], [1, 0.5]), handler, icon, "settingButtonBg_1", 104, 72, sound,
                         bg_id=name[0].lower() + name[1:] + "BgImage", icon_id=name[0].lower() + name[1:] + "IconImage"),
        ])
    rows = [row("Music", "Settings.Music", 190, "OnMusicButtonClick", "1an_yin1"),
            row("Sound", "Settings.Sound", 46, "OnSoundButtonClick", "1an_yin1", 0),
            row("Vibration", "Settings.Vibration", -98, "OnVibrationButtonClick", "1an_zhen1")]
    language = node("Language", CENTRE, (0, -242), (500, 124), [image("ui_row")], [
        node("Label", LEFT, (40, 0), (220, 80), [text("Settings.Language", 46, OUTLINE, "MiddleLeft")], pivot=(0, 0.5)),
        node("Switch", ([1, 0.5], [1, 0.5]), (-122, 2), (200, 88),
             [image("ui_button_green", raycast=True), button("OnLanguageButtonClick")], [
                 label("Name", "Settings.LanguageName", 40, STRETCH, (0, 4), (0, 0)),
             ]),
    ])
    return form("SettingsForm", "SettingsForm", [
        node("Dim", STRETCH, components=[image(None, "#1A0F24A6", raycast=True)]),
        node("Panel", CENTRE, (0, -10), (600, 760), [image("ui_panel", raycast=True)], [
            node("Ribbon", TOP, (0, 30), (480, 120), [image("ui_ribbon")], [
                label("Title", "Settings.Title", 56, STRETCH, (0, 10), (0, 0)),
            ]),
            *rows, language,
            round_button("CloseButton", (-14, -14), TOP_RIGHT, "OnCloseButtonClick", None, "ui_button_close", 96, 0),
        ]),
    ], {k: {"ref": k} for k in ["vibrationBgImage", "vibrationIconImage", "musicBgImage", "musicIconImage",
                                "soundBgImage", "soundIconImage"]})


def scene_change_form():
    return form("SceneChangeForm", "SceneChangeForm", [
        node("Backdrop", STRETCH, components=[image("ui_backdrop", raycast=True)]),
        node("Cone", CENTRE, (0, 60), (280, 380), [image("ui_logo_cone")]),
    ])


def input_mask_form():
    return form("InputMaskForm", "InputMaskForm", [
        node("Mask", STRETCH, components=[image(None, "#00000000", raycast=True)]),
    ])


def effect_coin_form():
    def icons(sprite, size):
        return [node(f"{sprite}{i}", CENTRE, (0, 0), (size, size), [image(sprite)], active=False) for i in range(15)]
    return form("EffectCoinForm", "EffectCoinForm", [
        node("Coins", STRETCH, children=icons("coin", 72), oid="coins"),
        node("Hints", STRETCH, children=icons("hint", 80), oid="hints"),
    ], {"coinParentGroup": [{"ref": "coins"}, {"ref": "hints"}]})


def game_main_form():
    def pill(name, anchors, pos, handler, key):
        return node(name, anchors, pos, (200, 80), [image("ui_pill_dark", raycast=True), button(handler)], [
            label("Label", key, 40, STRETCH, (0, 2), (0, 0)),
        ])
    return form("GameMainForm", "GameMainForm", [
        pill("QuitButton", TOP_LEFT, (120, -196), "OnQuitButtonClick", "Game.Quit"),
        pill("RestartButton", TOP_RIGHT, (-120, -196), "OnRestartButtonClick", "Game.Restart"),
    ])


def emoji_slider_form():
    faces = [node(f"Face{i + 1}", CENTRE, (x, 50), (104, 104), [image(sprite, cid=f"face{i + 1}")])
             for i, (x, sprite) in enumerate([(-200, "emo1"), (0, "emo3"), (200, "emo5")])]
    return form("EmojiSliderForm", "EmojiSliderForm", [
        node("Meter", TOP, (0, -360), (520, 200), [], [
            *faces,
            node("Bar", CENTRE, (0, -45), (500, 48), [image("ui_bar_bg")], [
                node("Fill", STRETCH, components=[image("ui_bar_fill", type="Filled", fillMethod="Horizontal",
                                                        fillOrigin=0, fillAmount=0, cid="fill")]),
            ]),
        ]),
    ], {"emojiSlider": {"ref": "fill"}, "emojiGroup": [{"ref": "face1"}, {"ref": "face2"}, {"ref": "face3"}]})


def game_success_form():
    def coin_value(cid, size, y):
        return node("Value", CENTRE, (0, y), (260, 60), [], [
            node("Coin", LEFT, (40, 0), (56, 56), [image("coin")]),
            node("Text", STRETCH, (30, 0), (-60, 0), [text("", size, "#FFFFFF", "MiddleCenter", cid)]),
        ])
    bands = [(-146.3, 2), (-83.8, 4), (0, 5), (83.8, 4), (146.3, 2)]
    bar = node("MultipleBar", CENTRE, (0, -130), (352, 84), [image("ui_multiple_bar")], [
        *[label(f"Times{n}_{i}", f"Success.Times{n}", 34, CENTRE, (x, 0), (70, 60)) for i, (x, n) in enumerate(bands)],
        node("Mark", CENTRE, (-150, 66), (48, 60), [image("ui_marker")], oid="mark"),
    ])
    skin = node("UnlockType1", CENTRE, (0, 150), (380, 340), [image("ui_panel")], [
        label("Title", "Success.NextSkin", 38, TOP, (0, -46), (340, 60)),
        node("Background", CENTRE, (0, 0), (200, 200), [image(None, cid="unlockImg1")]),
        node("Fill", CENTRE, (0, 0), (200, 200), [image(None, type="Filled", fillMethod="Vertical", fillOrigin=0,
                                                        fillAmount=0, cid="unlockImg2")]),
        node("Percent", BOTTOM, (0, 48), (200, 60), [text("", 48, OUTLINE, "MiddleCenter", "percent")]),
    ], oid="unlockType1")
    all_skins = node("UnlockType2", CENTRE, (0, 150), (560, 120), [], [
        label("Text", "Success.AllSkins", 52, STRETCH, box=(0, 0)),
    ], oid="unlockType2", active=False)
    multiple = node("MultipleButton", CENTRE, (0, -270), (440, 148),
                    [image("ui_button_orange", raycast=True), button("OnGetMultipleCoinButtonClick")], [
                        label("Label", "Success.Multiply", 34, CENTRE, (0, 26), (400, 50)),
                        coin_value("multipleText", 46, -22),
                    ], oid="multipleButton")
    base = node("BaseButton", CENTRE, (0, -430), (300, 104),
                [image("ui_button_green", raycast=True), button("OnGetBaseCoinButtonClick")], [
                    label("Label", "Success.Claim", 30, CENTRE, (0, 24), (260, 44)),
                    coin_value("baseText", 38, -16),
                ], oid="baseButton")
    content = node("Content", STRETCH, components=[{"type": "CanvasGroup", "id": "content"}], children=[
        node("Ribbon", TOP, (0, -210), (700, 140), [image("ui_ribbon")], [
            label("Title", "Success.Title", 50, STRETCH, (0, 10), (0, 0)),
        ]),
        skin, all_skins, bar, multiple, base,
    ])
    return form("GameSuccessForm", "GameSuccessForm", [
        node("Dim", STRETCH, components=[image(None, "#1A0F24A6", raycast=True)]),
        content,
    ], {"multipleMark": {"ref": "mark"}, "getMultipleCoinText": {"ref": "multipleText"},
        "getBaseCoinText": {"ref": "baseText"}, "multipleCoinButtonPos": {"ref": "multipleButton"},
        "baseCoinButtonPos": {"ref": "baseButton"}, "unlockType1": {"ref": "unlockType1"},
        "unlockType2": {"ref": "unlockType2"}, "unlockImg1": {"ref": "unlockImg1"},
        "unlockImg2": {"ref": "unlockImg2"}, "unlockPercentTex": {"ref": "percent"},
        "hideWhenOpenUnlockSkinForm": [{"ref": "content"}]})


def splash_scene():
    panel = node("SplashPanel", STRETCH, components=[{"type": "CanvasGroup", "fields": {"alpha": 0}}], oid="panel",
                 active=False, children=[
        node("Backdrop", STRETCH, components=[image("ui_backdrop", raycast=True)]),
        node("Cone", CENTRE, (0, 120), (280, 380), [image("ui_logo_cone")]),
        # Not a form: the splash shows before the dictionary has loaded, so its title is the name itself.
        node("Title", CENTRE, (0, -150), (640, 130), [], [label("Text", "Frimble", 104, STRETCH, box=(0, 0))]),
        node("Bar", BOTTOM, (0, 230), (500, 48), [image("ui_bar_bg")], [
            node("Fill", STRETCH, components=[image("ui_bar_fill", type="Filled", fillMethod="Horizontal",
                                                    fillOrigin=0, fillAmount=0, cid="fill")]),
        ]),
    ])
    return {"objects": [{
        "name": "Splash", "layer": "UI",
        "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 30000}},
                       {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                           "referenceResolution": [720, 1280]}},
                       {"type": "GraphicRaycaster"},
                       {"type": "SplashComponent", "fields": {"splash": {"ref": "panel"}, "sliderImage": {"ref": "fill"}}}],
        "children": [panel]}]}


FORMS_HERE = [("MenuMainForm", menu_main_form), ("ConstantForm", constant_form),
              ("SettingsForm", settings_form), ("SceneChangeForm", scene_change_form),
              ("InputMaskForm", input_mask_form), ("EffectCoinForm", effect_coin_form),
              ("GameMainForm", game_main_form), ("EmojiSliderForm", emoji_slider_form),
              ("GameSuccessForm", game_success_form)]

# Modules beside this one, each with a FORMS list of (name, function) pairs like FORMS_HERE.
FORM_MODULES = ["forms_failure", "forms_periphery", "forms_skins", "forms_update", "forms_wheel"]


def all_forms():
    forms = list(FORMS_HERE)
    for module_name in FORM_MODULES:
        forms += importlib.import_module(module_name).FORMS
    return forms


def main():
    os.makedirs(FORMS, exist_ok=True)
    for name, make in all_forms():
        write(os.path.join(FORMS, name + ".template"), make())
    scenes = os.path.join(ROOT, "Scenes")
    os.makedirs(os.path.join(scenes, "Release"), exist_ok=True)
    write(os.path.join(scenes, "Splash.scene"), splash_scene())
    write(os.path.join(scenes, "Release", "Menu.scene"),
          {"objects": [{"name": "MenuSceneInfo", "components": [{"type": "MenuSceneInfo"}]}]})
    write(os.path.join(scenes, "Release", "Main.scene"), {"objects": [{"name": "Main"}]})
    write(os.path.join(scenes, "Release", "End.scene"), {"objects": [{"name": "End"}]})


if __name__ == "__main__":
    main()
