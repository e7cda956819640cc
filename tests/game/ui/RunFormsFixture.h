// A started game for the tests of a run's forms: a launch whose simulated advert network behaves as
// the test says, up to the interactive menu over the level, and a tap that starts the run.
#pragma once

#include <string>

#include "game/run/GameComponent.h"
#include "tests/game/procedures/GameFlowFixture.h"

namespace frimble::flowtest {

// Adverts that are ready at once and play to the end in half a second.
inline constexpr const char* kPlaysToTheEnd = R"({"loadSeconds": 0, "advertSeconds": 0.5})";

class RunFormsTest : public GameFlowTest {
protected:
    // A launch whose advert network behaves as `adverts` says, up to an interactive menu.
    void Launch(const std::string& adverts = kPlaysToTheEnd) {
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu(adverts));
        ui = GameEntry::UI.Get();
    }
    void StartRun() {
        game->Tap(270, 600);
        ASSERT_TRUE(game->StepUntil([] { return GameEntry::Game.Get()->IsGameStart(); }, 60));
        ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("GameMainForm"); }, 30));
    }

    framework::UIComponent* ui = nullptr;
};

}  // namespace frimble::flowtest
