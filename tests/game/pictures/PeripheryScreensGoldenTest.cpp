// Screens off the game's main road, drawn off screen at phone size by the whole game
// (ScreenLaunch.h) and compared with tests/golden/<screen>.png: the sample dialog asking to quit,
// in English and in Chinese, and the hidden test panel opened by ten taps on the level pill.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenLaunch.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/ui/MenuForm.h"
#include "testing/engine/GlRequirement.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

class PeripheryScreensGolden : public ::testing::Test {
protected:
    // The game in `language` on its menu with the top bar, settled; the test ends when this fails or
    // skips (Ready() is false then).
    void StartAtMenu(const char* language) {
        std::string error;
        bool noGl = false;
        window = MakeScreenWindow(error, noGl);
        if (noGl)
            SKIP_OR_FAIL_WITHOUT_GL(error);
        ASSERT_TRUE(window) << error;
        game = std::make_unique<Launch>(*window, language);
        ASSERT_TRUE(game->Ok()) << game->Error();
        ASSERT_TRUE(game->StepUntil([&] {
            return game->HasForm("MenuMainForm") && game->HasForm("ConstantForm") &&
                   !game->HasForm("SceneChangeForm");
        }));
        game->Step(kSettleFrames);
    }
    bool Ready() const { return game && !IsSkipped() && !HasFatalFailure(); }

    void CheckQuitDialog(const char* language, const std::string& name) {
        StartAtMenu(language);
        if (!Ready())
            return;
        // The sample menu's quit question, as its dialog would show it.
        DialogParams params = MenuForm::QuitDialog();
        ASSERT_NE(GameEntry::UI.Get()->OpenUIForm(AssetUtility::GetUIFormAsset("DialogForm"), "Default", 0,
                                                  false, framework::ObjectRef(&params)),
                  0);
        ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("DialogForm"); }, 30));
        game->Step(kSettleFrames);
        game->Check(name);
    }

    std::unique_ptr<SdlWindowBackend> window;
    std::unique_ptr<Launch> game;  // goes before its window
};

}  // namespace

TEST_F(PeripheryScreensGolden, QuitDialogInEnglish) {
    CheckQuitDialog("English", "dialog_quit_en");
}

TEST_F(PeripheryScreensGolden, QuitDialogInChinese) {
    CheckQuitDialog("ChineseSimplified", "dialog_quit_zh");
}

TEST_F(PeripheryScreensGolden, DebugPanelOpenedByTenTapsOnTheLevelPill) {
    StartAtMenu("English");
    if (!Ready())
        return;
    // The level pill: 24 right of the top centre and 76 down on the 720 x 1280 canvas.
    for (int i = 0; i < 10; ++i)
        game->Tap((360 + 24) * kCanvasToWindow, 76 * kCanvasToWindow);
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("DebugForm"); }, 30));
    game->Step(kSettleFrames);
    game->Check("debug_panel_en");
}
