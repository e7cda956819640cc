// The screens a player meets first, drawn off screen at phone size by the whole game as the
// executable starts it (ScreenLaunch.h) and compared with tests/golden/<screen>_<language>.png:
// the splash with its bar on its way, the menu with the top bar over the first level once
// everything has settled, and the settings panel opened by a tap on its button.
#include <gtest/gtest.h>

#include "ScreenLaunch.h"
#include "game/run/GameComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/SplashComponent.h"
#include "testing/engine/GlRequirement.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

void CheckScreens(const char* language, const std::string& suffix) {
    SCREEN_WINDOW(window);

    Launch game(*window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();

    // The splash, faded in, its bar half-way to the mark it waits at.
    ASSERT_TRUE(game.StepUntil([] {
        SplashComponent* splash = SplashComponent::Instance();
        return splash && splash->sliderImage && splash->sliderImage->fillAmount() >= 0.5f;
    }));
    SplashComponent* splash = SplashComponent::Instance();
    ASSERT_TRUE(splash->Group());
    EXPECT_FLOAT_EQ(splash->Group()->alpha(), 1.0f);
    game.Check("splash_" + suffix);

    // The menu and the top bar over the level, once the splash and the cover have gone.
    ASSERT_TRUE(game.StepUntil([&] { return game.MenuSettled(); }));
    game.Step(kSettleFrames);
    game.Check("menu_" + suffix);

    // The settings button: 84, -230 from the top left of the 720 x 1280 canvas, 0.75 on this screen.
    game.Tap(84 * kCanvasToWindow, 230 * kCanvasToWindow);
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("SettingsForm"); }, 30));
    game.Step(kSettleFrames);
    EXPECT_FALSE(GameEntry::Game.Get()->IsGameStart())
        << "the tap opened the panel and did not start the run";
    game.Check("settings_" + suffix);
}

}  // namespace

TEST(GameScreensGolden, SplashMenuAndSettingsInEnglish) {
    CheckScreens("English", "en");
}

TEST(GameScreensGolden, SplashMenuAndSettingsInSimplifiedChinese) {
    CheckScreens("ChineseSimplified", "zh");
}
