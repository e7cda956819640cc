// The run controller on a loaded level: the delayed start, a start that waits for the hand, a start
// called off by a return to the menu, a repeated start, the game end, the finish start (steering
// off, centring, reports) and the finish completion into the settle step.
#include <gtest/gtest.h>

#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/events/GameStartEventArgs.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector3;

namespace {

class RunControllerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GameEntry::Event.Get()->Subscribe(
            GameStartEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs&) { ++startsDelivered; });
        GameEntry::Event.Get()->Subscribe(
            GameEndEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs&) { ++endsDelivered; });
    }

    // Fires the game-start event and steps until it has been delivered.
    void DeliverStart() {
        const int before = startsDelivered;
        GameEntry::Event.Get()->Fire(nullptr, GameStartEventArgs::Create());
        ASSERT_TRUE(run->StepUntil([&] { return startsDelivered > before; }, 5));
    }

    // The player leaves the level: the run controller forgets its run and the scene change hides
    // the hand, its parts and the camera point.
    void LeaveLevel() {
        Game().Init();
        GameEntry::Entity.Get()->HideAllLoadedEntities();
    }
    // The next level's scene asks for its hand and first part; steps until the hand is there.
    void ShowNextLevel() {
        Game().Create();
        ASSERT_TRUE(run->StepUntil([&] { return run->GetHand() != nullptr; }, 30));
    }
    // The next level's hand shows and stands still: no start left over reaches it.
    void ExpectTheNextLevelUnstarted() {
        ShowNextLevel();
        if (HasFatalFailure())
            return;
        run->Step(10);
        EXPECT_FALSE(Game().IsGameStart());
        EXPECT_EQ(HandState().moveParam, 0);
        EXPECT_EQ(HandState().controlParam, 0);
    }

    int startsDelivered = 0;
    int endsDelivered = 0;
};

TEST_F(RunControllerTest, TheRunStartsOneHundredMillisecondsAfterTheStartEventArrives) {
    EXPECT_EQ(HandState().moveParam, 0);
    EXPECT_EQ(HandState().controlParam, 0);
    const Vector3 handAt = HandPosition();
    DeliverStart();
    run->Step(2);  // 80 ms
    EXPECT_FALSE(Game().IsGameStart());
    EXPECT_FALSE(Game().IsGaming());
    EXPECT_EQ(HandPosition(), handAt);  // the hand waits
    run->Step(1);                       // 120 ms
    EXPECT_TRUE(Game().IsGameStart());
    EXPECT_TRUE(Game().IsGaming());
    EXPECT_FLOAT_EQ(HandState().moveParam, 1);
    EXPECT_FLOAT_EQ(HandState().controlParam, 0.7f);
    run->Step(25);
    EXPECT_NEAR(HandPosition().z - handAt.z, 9.0f, 9.0f * 0.08f + 1e-3f);  // about a second at 9 u/s
}

TEST_F(RunControllerTest, ASecondStartWhileRunningGivesTheRunningFactorsAgainAndLeavesTheFlags) {
    ASSERT_TRUE(run->StartRun());
    const long holds = Game().life().use_count();
    HandState().moveParam = 0.25f;
    HandState().controlParam = 0;
    DeliverStart();
    run->Step(2);
    EXPECT_FLOAT_EQ(HandState().moveParam, 0.25f);
    run->Step(1);
    EXPECT_TRUE(Game().IsGameStart());
    EXPECT_FALSE(Game().IsGameEnd());
    EXPECT_FLOAT_EQ(HandState().moveParam, 1);
    EXPECT_FLOAT_EQ(HandState().controlParam, 0.7f);
    // A finished start holds nothing of the controller and has given up nothing it did not hold.
    EXPECT_EQ(Game().life().use_count(), holds);
}

TEST_F(RunControllerTest, AReturnToTheMenuDuringTheStartWaitCallsTheStartOff) {
    HandData& hand = HandState();
    DeliverStart();
    run->Step();
    Game().Init();
    run->Step(10);
    EXPECT_FALSE(Game().IsGameStart());
    EXPECT_EQ(hand.moveParam, 0);
    // The start left over is not waiting for the next level's hand either.
    GameEntry::Entity.Get()->HideAllLoadedEntities();
    ExpectTheNextLevelUnstarted();
}

TEST_F(RunControllerTest, ATapBeforeTheHandHasShownStartsTheRunOnceTheHandIsThere) {
    LeaveLevel();
    DeliverStart();
    run->Step(5);  // 200 ms: the start's own wait is over, and there is no hand yet
    EXPECT_FALSE(Game().IsGameStart());
    ShowNextLevel();
    ASSERT_TRUE(run->StepUntil([&] { return Game().IsGameStart(); }, 2));
    EXPECT_FLOAT_EQ(HandState().moveParam, 1);
    EXPECT_FLOAT_EQ(HandState().controlParam, 0.7f);
}

TEST_F(RunControllerTest, AReturnToTheMenuWhileTheStartWaitsForTheHandCallsItOff) {
    LeaveLevel();
    DeliverStart();
    run->Step(5);
    LeaveLevel();
    ExpectTheNextLevelUnstarted();
}

TEST_F(RunControllerTest, AfterTheGameEndTheRunIsOverButTheChainStillFollowsTheHand) {
    StartWithParts(2);
    GameEntry::Event.Get()->Fire(nullptr, GameEndEventArgs::Create());
    run->Step();
    EXPECT_TRUE(Game().IsGameEnd());
    EXPECT_TRUE(Game().IsGameStart());
    EXPECT_FALSE(Game().IsGaming());
    // A second end (a won run sends two) changes nothing.
    GameEntry::Event.Get()->Fire(nullptr, GameEndEventArgs::Create());
    run->Step();
    EXPECT_TRUE(Game().IsGameEnd() && Game().IsGameStart());

    engine::Transform& hand = TheHand().CachedTransform();
    hand.set_position(hand.position() + Vector3{1.5f, 0, 0});
    run->Step(10);
    const std::vector<PartState> chain = run->Chain();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_NEAR(chain[0].position.x, HandPosition().x, 1e-5f);
    EXPECT_NEAR(chain[0].position.z, HandPosition().z, 1e-5f);
    EXPECT_NEAR(chain[1].position.z, HandPosition().z + 2.23f, 1e-4f);
    EXPECT_NEAR(chain[1].position.x, HandPosition().x, 0.1f);

    Game().Init();
    EXPECT_FALSE(Game().IsGameStart());
    EXPECT_FALSE(Game().IsGameEnd());
    EXPECT_EQ(Control().Count(), 0);
    EXPECT_EQ(Game().GetHand(), nullptr);
}

TEST_F(RunControllerTest,
       TheFinishStartEndsSteeringAtOnceAndCentresTheHandOverThreeTenthsOfASecondAFrameLater) {
    ASSERT_TRUE(run->StartRun());
    engine::Transform& hand = TheHand().CachedTransform();
    hand.set_position({2.0f, hand.position().y, hand.position().z});
    run->Step();
    Game().SuccessWithStartPlay();
    EXPECT_EQ(HandState().controlParam, 0);
    EXPECT_FLOAT_EQ(HandState().moveParam, 1);
    run->Step();  // the centring starts now
    const float startX = HandPosition().x;
    EXPECT_NEAR(startX, 2.0f, 2.0f * 0.04f / 0.3f + 1e-4f);
    run->Step(3);  // 0.12 s into the 0.3 s: linear
    const float midX = HandPosition().x;
    EXPECT_LT(midX, startX);
    EXPECT_GT(midX, 0.0f);
    run->Step(5);
    EXPECT_NEAR(HandPosition().x, 0.0f, 1e-4f);
    // Still running forward, at full speed.
    const float z = HandPosition().z;
    run->Step(5);
    EXPECT_NEAR(HandPosition().z - z, 9.0f * 0.2f, 1e-3f);
}

struct ReportCase {
    int level;
    bool perPart;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class FinishReportTest : public RunControllerTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FinishReportTest, TheFinishStartReportsEachPartOnTheFirstThreeLevelsThenTheArrival) {
    const ReportCase c = GetParam();
    GameEntry::Level.Get()->SetShowLevel(c.level);
    StartWithParts(3);
    InfoOf(1).isHaveCream = true;
    SDKComponent& sdk = *GameEntry::SDK.Get();
    sdk.ClearSentEvents();
    Game().SuccessWithStartPlay();

    const std::string level = "0000" + std::to_string(c.level);
    std::vector<SDKComponent::CustomEvent> expected;
    if (c.perPart) {
        const std::string name = "LevelContent" + level;
        expected.push_back({name, {{"LowerId", "01"}, {"UpperId", "-1"}}});
        expected.push_back({name, {{"LowerId", "02"}, {"UpperId", "02"}}});
        expected.push_back({name, {{"LowerId", "03"}, {"UpperId", "-1"}}});
    }
    expected.push_back({"到达终点", {{"Level", level}}});
    const auto& sent = sdk.SentCustomEvents();
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].missionName, expected[i].missionName) << i;
        EXPECT_EQ(sent[i].parameters, expected[i].parameters) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishReportTest,
                         ::testing::Values(ReportCase{1, true}, ReportCase{3, true}, ReportCase{4, false},
                                           ReportCase{7, false}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(RunControllerTest, TheFinishCompletionSettlesAFrameLaterAndOnlyOnce) {
    ASSERT_TRUE(run->StartRun());
    SettleComponent& settle = *GameEntry::Settle.Get();
    settle.Init();
    const int ends = endsDelivered;
    Game().SuccessWithComplete();
    EXPECT_FALSE(settle.IsSettling());
    EXPECT_FALSE(settle.IsSuccess());
    run->Step();
    EXPECT_TRUE(settle.IsSettling());
    EXPECT_TRUE(settle.IsSuccess());
    Game().SuccessWithComplete();
    run->Step(5);
    EXPECT_EQ(endsDelivered - ends, 1);
    EXPECT_TRUE(Game().IsGameEnd());
}

}  // namespace
