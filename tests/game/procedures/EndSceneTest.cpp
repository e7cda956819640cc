// The end scene, which nothing in the level loop leads to: the main procedure's change to it and
// the end procedure's return to the menu, each asked for through the settle step and served under
// the scene-change cover; either asked for while another procedure is current changes nothing, and
// the main procedure serves one request at a time, the menu's first.
#include <algorithm>

#include "engine/core/Log.h"
#include "framework/scene/SceneComponent.h"
#include "game/procedures/ProcedureMain.h"
#include "game/run/SettleComponent.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

class EndSceneTest : public GameFlowTest {
protected:
    // The list starts with the procedure that is current at the call, so `count` includes it: from
    // the main scene, 3 covers main, the scene change and the procedure after it.
    std::vector<std::string> Procedures(size_t count) { return game->WatchProcedures(count).procedures; }
    // The loaded scenes are listed by asset name, so each is reduced to its scene name before it
    // is compared.
    bool Loaded(const char* scene) const {
        const std::vector<std::string> names = GameEntry::Scene.Get()->GetLoadedSceneAssetNames();
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return framework::SceneComponent::GetSceneName(n) == scene;
        });
    }
    // Waits for the launch's own cover to go as well, since the tests take an open
    // `SceneChangeForm` as the sign of a change they asked for.
    void ReachQuietMain() {
        ASSERT_TRUE(game->ReachMenu());
        ASSERT_TRUE(game->StepUntil([&] { return !game->HasForm("SceneChangeForm"); }, 120));
    }
};

TEST_F(EndSceneTest, TheMainSceneChangesToTheEndSceneUnderTheCoverAndTheEndSceneReturnsToTheMenu) {
    ReachQuietMain();
    SettleComponent::ChangeGameToEndFromMain();
    EXPECT_TRUE(game->StepUntil([&] { return game->HasForm("SceneChangeForm"); }, 3)) << "the cover opens";
    EXPECT_EQ(Procedures(3),
              (std::vector<std::string>{"ProcedureMain", "ProcedureChangeScene", "ProcedureEnd"}));
    EXPECT_TRUE(Loaded("End"));
    EXPECT_FALSE(Loaded("Main"));
    EXPECT_FALSE(game->HasForm("MenuMainForm")) << "the main scene's forms are gone";
    ASSERT_TRUE(game->StepUntil([&] { return !game->HasForm("SceneChangeForm"); }, 120))
        << "the end procedure fades the cover out";

    SettleComponent::ChangeGameToMenuFromEnd();
    // Asked again before any frame has run: the repeat must neither restart the change nor open a
    // second cover. Five procedures are then watched because the menu's scene goes on to the main
    // scene by itself.
    SettleComponent::ChangeGameToMenuFromEnd();
    const GameProcess::Passage passage = game->WatchProcedures(5);
    EXPECT_EQ(passage.procedures,
              (std::vector<std::string>{"ProcedureEnd", "ProcedureChangeScene", "ProcedureMenu",
                                        "ProcedureChangeScene", "ProcedureMain"}));
    EXPECT_EQ(passage.covers, 1) << "one cover for the second request too";
    ASSERT_TRUE(game->ReachMenu());
    EXPECT_FALSE(Loaded("End"));
}

TEST_F(EndSceneTest, AChangeAskedOfAProcedureThatIsNotCurrentIsRefusedWithAnError) {
    ReachQuietMain();
    engine::Log::Capture log;
    SettleComponent::ChangeGameToMenuFromEnd();
    // Gives a wrongly accepted request time to be served before the state is checked.
    game->Step(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeGameToMenuFromEnd needs the end procedure"));
    EXPECT_EQ(game->Procedure(), "ProcedureMain");
    EXPECT_FALSE(game->HasForm("SceneChangeForm"));

    // In the menu's brief scene the main procedure is registered but not current.
    GameEntry::Procedure.Get()->GetProcedure<ProcedureMain>()->GotoMenu();
    // Stops on the first frame in which the menu procedure is current, as it soon moves on.
    ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 60));
    SettleComponent::ChangeGameToEndFromMain();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeGameToEndFromMain needs the main procedure"));
    EXPECT_EQ(Procedures(3),
              (std::vector<std::string>{"ProcedureMenu", "ProcedureChangeScene", "ProcedureMain"}));
    // The main procedure is current again by now, so a request it had stored while it was not
    // would be served within these frames.
    game->Step(60);
    EXPECT_EQ(game->Procedure(), "ProcedureMain") << "no change to the end scene was left pending";
}

TEST_F(EndSceneTest, ReturnToTheMenuAndChangeToTheEndBothAskedMakeOneChangeToTheMenu) {
    ReachQuietMain();
    auto* main = GameEntry::Procedure.Get()->GetProcedure<ProcedureMain>();
    // The end is asked for first, so the menu's win below comes from its priority and not from the
    // order of the calls.
    main->GotoEnd();
    main->GotoMenu();
    // If each request advanced the timer, 8 frames of 1/60 s would count as 16, about 0.27 s, and
    // the change would already have begun; counted once they make about 0.13 s.
    game->Step(8);
    EXPECT_EQ(game->Procedure(), "ProcedureMain") << "one timer counted once a frame: not yet 0.2 s";
    EXPECT_EQ(Procedures(3),
              (std::vector<std::string>{"ProcedureMain", "ProcedureChangeScene", "ProcedureMenu"}));
    // The way back to main shows that the end request was dropped and not kept for later.
    EXPECT_EQ(Procedures(3),
              (std::vector<std::string>{"ProcedureMenu", "ProcedureChangeScene", "ProcedureMain"}));
    EXPECT_FALSE(Loaded("End"));
}

}  // namespace
