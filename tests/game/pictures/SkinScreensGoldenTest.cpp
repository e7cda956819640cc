// The skin screens drawn off screen at phone size by the whole game (ScreenLaunch.h) and compared
// with tests/golden/<screen>_<language>.png: the skin shop opened from the menu's skin button on
// its cone tab (worn, owned and locked cards, the wallet and the worn cone's preview) and on its
// top tab, and the skin reward form offering the first target's cone for free on level 1.
#include <gtest/gtest.h>

#include "ScreenLaunch.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/SplashComponent.h"
#include "testing/engine/GlRequirement.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

void CheckSkinScreens(const char* language, const std::string& suffix) {
    SCREEN_WINDOW(window);

    Launch game(*window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.StepUntil([&] {
        return game.HasForm("MenuMainForm") && game.HasForm("ConstantForm") &&
               !game.HasForm("SceneChangeForm") && SplashComponent::Instance() == nullptr;
    }));
    game.Step(kSettleFrames);

    // A player with some coins and one bought cone and top, wearing the first cone.
    SkinComponent& skins = *GameEntry::Skin.Get();
    skins.UnlockFrimbleLower(3);
    skins.SetFrimbleLowerCurrentIndex(1);
    skins.UnlockFrimbleUpper(4);
    GameEntry::Coin.Get()->SetAllCoin(1250);

    // The skin button: 84, -370 from the top left of the canvas.
    game.Tap(84 * kCanvasToWindow, 370 * kCanvasToWindow);
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("ChooseSkinForm"); }, 30));
    game.Step(kSettleFrames);
    game.Check("skin_shop_cones_" + suffix);

    auto* shop =
        dynamic_cast<ChooseSkinForm*>(UIExtension::GetUIForm(*GameEntry::UI.Get(), UIFormId::ChooseSkinForm));
    ASSERT_TRUE(shop);
    shop->OnUpperButtonClick();
    game.Step(kSettleFrames);
    game.Check("skin_shop_tops_" + suffix);
    shop->OnCloseButtonClick();
    ASSERT_TRUE(game.StepUntil([&] { return !game.HasForm("ChooseSkinForm"); }, 60));

    // The offer of cone 5 on level 1, as the success form opens it when its progress fills.
    ASSERT_TRUE(UIExtension::OpenUIForm(*GameEntry::UI.Get(), UIFormId::UnlockSkinForm));
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("UnlockSkinForm"); }, 30));
    game.Step(kSettleFrames);
    game.Check("skin_reward_" + suffix);
}

}  // namespace

TEST(SkinScreensGolden, ShopAndRewardInEnglish) {
    CheckSkinScreens("English", "en");
}

TEST(SkinScreensGolden, ShopAndRewardInSimplifiedChinese) {
    CheckSkinScreens("ChineseSimplified", "zh");
}
