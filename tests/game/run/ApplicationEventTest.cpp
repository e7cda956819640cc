// The analytics events of the application's pauses, driven by the window's focus as the frame's
// input step reports it: nothing outside a run, the first pause and resume of a level's first start
// marked as such, later ones plain, and the count starting again with the next run.
#include <string>
#include <vector>

#include "game/run/ApplicationEvent.h"
#include "game/run/GameComponent.h"
#include "game/services/SDKComponent.h"
#include "game/ui/SplashComponent.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

class ApplicationEventTest : public GameFlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game->ReachMenu());
        sdk = GameEntry::SDK.Get();
        ASSERT_TRUE(sdk);
    }
    // The pause events sent since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> names;
        for (const auto& event : sdk->SentCustomEvents())
            if (event.missionName.find("应用程序") != std::string::npos) {
                names.push_back(event.missionName);
                EXPECT_EQ(event.parameters.at("Level"), "00001") << event.missionName;
            }
        sdk->ClearSentEvents();
        return names;
    }
    void Focus(bool lost) {
        game->window.SetPaused(lost);
        game->Step();
    }
    void StartRun() {
        ASSERT_TRUE(game->StepUntil([&] {
            return game->HasForm("MenuMainForm") && !game->HasForm("SceneChangeForm") &&
                   SplashComponent::Instance() == nullptr;
        }));
        game->Tap(270, 600);
        ASSERT_TRUE(game->StepUntil([] { return GameEntry::Game.Get()->IsGaming(); }, 60));
    }
    SDKComponent* sdk = nullptr;
};

}  // namespace

TEST_F(ApplicationEventTest, APauseOutsideARunSendsNothing) {
    sdk->ClearSentEvents();
    Focus(true);
    Focus(false);
    EXPECT_TRUE(game->world->applicationPaused() == false);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ApplicationEventTest, OnlyTheFirstPauseAndResumeOfALevelsFirstStartAreMarkedFirst) {
    StartRun();
    sdk->ClearSentEvents();
    Focus(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"应用程序暂停", "第一次应用程序暂停"}));
    Focus(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"应用程序继续", "第一次应用程序继续"}));
    Focus(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"应用程序暂停"}));
    Focus(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"应用程序继续"}));
    auto* counter = game->entry->GetComponent<ApplicationEvent>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->PauseCount(), 2);
}

TEST_F(ApplicationEventTest, ARemovedCounterIsNoLongerCalledByTheGameStartEvent) {
    auto* counter = game->entry->GetComponent<ApplicationEvent>();
    ASSERT_TRUE(counter);
    game->world->Destroy(*counter);
    game->Step();
    StartRun();  // the run start event goes out with no handler of the removed counter left
    Focus(true);
    EXPECT_TRUE(Sent().empty());
}
