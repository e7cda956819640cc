// The screens of a run, drawn off screen at phone size by the whole game as the executable starts
// it (ScreenLaunch.h) and compared with tests/golden/<screen>_<language>.png: the run screen with
// the finish eater's meter once a run started by a tap has reached the finish, the success form
// that follows it, and the failure form of a run forced to fail on the first road. The run is
// steered by a finger sweeping from side to side. The success
// form's marker and the failure form's ring move: each picture is taken a fixed number of frames
// after its form opened, so they stand at the same place on every run.
#include <gtest/gtest.h>

#include "ScreenLaunch.h"
#include "engine/render/RenderFrameBuilder.h"
#include "game/run/GameComponent.h"
#include "game/run/SettleComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/SplashComponent.h"
#include "testing/engine/GlRequirement.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

// A run of level 1 lasts about a minute of game time.
constexpr int kRunFrames = 60 * 90;
// Frames from the meter's opening: faded in, the eater's rating on its way.
constexpr int kMeterFrames = 30;
// Frames from the success form's opening: faded in, the skin progress under way and the marker
// swinging, still short of the skin reward.
constexpr int kSuccessFrames = 40;
// Frames from the failure form's opening: faded in, the ring an eighth of the way round.
constexpr int kFailedFrames = 30;
// Frames of running before the forced failure: on the first road.
constexpr int kRunBeforeFailureFrames = 90;

// The finger's sweep while the run is steered: out and back every kSweepFrames frames, starting a
// little into the first sweep, kSweepPixels a frame. With the launch's seed this brings part of
// the chain through level 1 to the finish eater.
constexpr int kSweepFrames = 300;
constexpr int kSweepStart = 50;
constexpr float kSweepPixels = 6;

// Drawing is left out while the run is only being played: the pictures need just the last frames.
void SetDrawing(Launch& game, bool on) {
    game.world().Service<engine::RenderFrameBuilder>().set_presentEnabled(on);
}

// A launch up to the interactive menu over level 1, then a tap that starts the run.
void StartRun(Launch& game) {
    ASSERT_TRUE(game.StepUntil([&] {
        GameComponent* run = GameEntry::Game.Get();
        return game.HasForm("MenuMainForm") && !game.HasForm("SceneChangeForm") &&
               SplashComponent::Instance() == nullptr && run && run->GetHand() != nullptr;
    }));
    game.Step(kSettleFrames);
    game.Tap(270, 600);
    ASSERT_TRUE(game.StepUntil([] { return GameEntry::Game.Get()->IsGameStart(); }, 60));
}

void CheckWonRun(SdlWindowBackend& window, const char* language, const std::string& suffix) {
    Launch game(window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartRun(game));

    auto& input = game.world().Service<engine::Input>();
    engine::Vector2 finger{270, 700};
    input.Inject({engine::PointerEvent::Type::Down, finger});
    SetDrawing(game, false);
    for (int frame = 0; frame < kRunFrames && !game.HasForm("EmojiSliderForm"); ++frame) {
        finger.x += (frame + kSweepStart) % kSweepFrames < kSweepFrames / 2 ? kSweepPixels : -kSweepPixels;
        input.Inject({engine::PointerEvent::Type::Move, finger});
        game.Step();
    }
    input.Inject({engine::PointerEvent::Type::Up, finger});
    SetDrawing(game, true);
    ASSERT_TRUE(game.HasForm("EmojiSliderForm")) << "the run reaches the finish eater";
    game.Step(kMeterFrames);
    EXPECT_TRUE(game.HasForm("GameMainForm"));
    game.Check("run_meter_" + suffix);

    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("GameSuccessForm"); }, kRunFrames));
    game.Step(kSuccessFrames);
    EXPECT_FALSE(game.HasForm("UnlockSkinForm"));
    game.Check("success_" + suffix);
}

void CheckLostRun(SdlWindowBackend& window, const char* language, const std::string& suffix) {
    Launch game(window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartRun(game));
    SetDrawing(game, false);
    game.Step(kRunBeforeFailureFrames);
    SetDrawing(game, true);
    GameEntry::Settle.Get()->PlaySettleForceFailed();
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("GameFailedForm"); }, 10));
    game.Step(kFailedFrames);
    game.Check("failed_" + suffix);
}

void CheckRunScreens(const char* language, const std::string& suffix) {
    SCREEN_WINDOW(window);
    CheckWonRun(*window, language, suffix);
    CheckLostRun(*window, language, suffix);
}

}  // namespace

TEST(RunScreensGolden, MeterSuccessAndFailureInEnglish) {
    CheckRunScreens("English", "en");
}

TEST(RunScreensGolden, MeterSuccessAndFailureInSimplifiedChinese) {
    CheckRunScreens("ChineseSimplified", "zh");
}
