// The id of every form of the game: the row id of table UIForm, whose row names the form's asset,
// its form group and how the form manager treats it. Every form is opened by its id through
// UIExtension.
#pragma once

#include <cstdint>

namespace frimble {

enum class UIFormId : uint8_t {
    Undefined = 0,
    SettingsForm = 1,
    ConstantForm = 2,
    MenuMainForm = 3,
    GameMainForm = 4,
    GameSuccessForm = 5,
    GameFailedForm = 6,
    GameExitForm = 7,
    TutorialsForm = 51,
    InputMaskForm = 52,
    GameMaskForm = 53,
    EffectCoinForm = 101,
    SceneChangeForm = 201,
    ChooseLevelForm = 11,
    ChooseSkinForm = 12,
    CountdownForm = 21,
    Collect3StarForm = 22,
    UnlockSkinForm = 23,
    GameSettleForm = 8,
    LuckyDrawForm = 24,
    ForceLuckyDrawForm = 61,
    CopyrightForm = 222,
    DebugFrom = 233,
    EmojiSliderForm = 62,
};

}  // namespace frimble
