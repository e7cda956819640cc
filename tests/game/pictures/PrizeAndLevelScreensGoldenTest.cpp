// The lucky draw, its prompt, the star settle and three-star forms and the level select list,
// opened by their ids over the menu of a launched game (ScreenLaunch.h, off screen at phone size)
// and compared with tests/golden/<screen>_<language>.png once each has settled: the draw with the
// 200-coin segment under its pointer, the settle and three-star forms with two stars earned and all
// their buttons out, and a level list of three pages (one finished in part, one just opened, one
// locked), at its top and scrolled to its end.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScreenLaunch.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollList.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/progress/StarComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/levels/ChooseLevelForm.h"
#include "game/ui/levels/LevelScrollerController.h"
#include "game/ui/luckydraw/LuckyDrawForm.h"
#include "game/ui/luckydraw/Roulette.h"
#include "testing/engine/GlRequirement.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

// The reveals of the settle and three-star forms take up to 2.6 s.
constexpr int kRevealFrames = 170;

// Opens the form, checks it once settled and, when `then` is given, again after `then` and a frame.
void OpenAndCheck(Launch& game, UIFormId id, const char* asset, const std::string& name, int frames,
                  const std::function<void(framework::UIFormLogic&)>& then = {},
                  const std::string& thenName = {}) {
    framework::UIComponent* ui = GameEntry::UI.Get();
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, id)) << asset;
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm(asset); }, 60)) << asset;
    game.Step(frames);
    game.Check(name);
    framework::UIFormLogic* form = UIExtension::GetUIForm(*ui, id);
    ASSERT_TRUE(form);
    if (then) {
        then(*form);
        game.Step();
        game.Check(thenName);
    }
    UIExtension::CloseUIForm(*ui, *form);
    game.Step();
}

void CheckScreens(const char* language, const std::string& suffix) {
    SCREEN_WINDOW(window);

    Launch game(*window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.StepUntil([&] { return game.MenuSettled(); }));
    game.Step(kSettleFrames);

    framework::UIComponent* ui = GameEntry::UI.Get();
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::LuckyDrawForm));
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("LuckyDrawForm"); }, 60));
    auto* draw = dynamic_cast<LuckyDrawForm*>(UIExtension::GetUIForm(*ui, UIFormId::LuckyDrawForm));
    ASSERT_TRUE(draw);
    draw->roulette.Get()->transform().set_localEulerAngles({0, 0, 1.5f * Roulette::kSegmentAngle});
    game.Step(kSettleFrames);
    game.Check("lucky_draw_" + suffix);
    UIExtension::CloseUIForm(*ui, *draw);
    game.Step();

    OpenAndCheck(game, UIFormId::ForceLuckyDrawForm, "ForceLuckyDrawForm", "force_lucky_draw_" + suffix,
                 kSettleFrames);

    GameEntry::DataNode.Get()->SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount, 2);
    OpenAndCheck(game, UIFormId::GameSettleForm, "GameSettleForm", "game_settle_" + suffix, kRevealFrames);
    OpenAndCheck(game, UIFormId::Collect3StarForm, "Collect3StarForm", "collect_3_star_" + suffix,
                 kRevealFrames);

    std::vector<int> stars = {3, 3, 2, 3, 1, 2, 3, 3, 2, 0, 0};
    stars.resize(30, -1);
    GameEntry::Star.Get()->starGroup = stars;
    // Scrolled to the end: the page just opened and the locked one with the stars it needs.
    OpenAndCheck(
        game, UIFormId::ChooseLevelForm, "ChooseLevelForm", "choose_level_" + suffix, kSettleFrames,
        [](framework::UIFormLogic& form) {
            engine::ScrollList* list =
                dynamic_cast<ChooseLevelForm&>(form).levelScrollerController->scrollList.Get();
            list->SetScrollPosition(list->scrollSize());
        },
        "choose_level_end_" + suffix);
}

}  // namespace

TEST(PrizeAndLevelScreensGolden, InEnglish) {
    CheckScreens("English", "en");
}

TEST(PrizeAndLevelScreensGolden, InSimplifiedChinese) {
    CheckScreens("ChineseSimplified", "zh");
}
