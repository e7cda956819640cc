// The advert facade and its adapter over the simulated network, in the framework scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/async/Async.h"
#include "framework/base/FrameworkRegistry.h"
#include "game/services/AdsLoadingState.h"
#include "game/services/InterstitialFlowClock.h"
#include "tests/game/services/ServicesWorld.h"

namespace frimble::servicestest {

namespace {

struct Heard {
    std::vector<AdState> states;
    // Events already sent when each callback came.
    std::vector<std::vector<std::string>> eventsAtCall;
};

class AdsTest : public ::testing::Test {
protected:
    // The scene launched with the network behaving as `settings` says, every advert loaded.
    void Launch(sdk::AdNetworkSettings settings = {}, bool waitForLoads = true) {
        // The settings go in during Load, before Launch, so that even the first loads follow them.
        game.Load([&] { game.Network().set_settings(settings); });
        game.Launch();
        // A load takes 0.5 s, so 0.7 s covers the first ones. Tests that watch the loading itself
        // pass false.
        if (waitForLoads)
            game.Run(0.7);
        // Start-up events are dropped here, so a test can compare the whole list of sent names
        // with its own events.
        game.Sdk().ClearSentEvents();
    }
    // The callback keeps a reference, so the Heard must live as long as an answer can still come.
    // The names are copied at the moment of the call, which shows whether an event went out before
    // or after the answer.
    CallbackRewardAd Record(Heard& heard) {
        return [this, &heard](AdState state) {
            heard.states.push_back(state);
            heard.eventsAtCall.push_back(game.SentNames());
        };
    }
    // Zero comes first because Add counts on top of the time that has run since the launch.
    void SetFlowSeconds(float seconds) {
        game.Ads().flowClock().Zero();
        game.Ads().flowClock().Add(seconds);
    }
    AdsEventInfo Info(const char* location, int level = 2) { return {location, level, ""}; }

    ServicesWorld game{"ads"};
};

}  // namespace

// One row of the rule: the level, the counter's seconds, and whether an interstitial may show.
struct RuleCase {
    int level;
    float flowSeconds;
    bool passes;
};

class InterstitialRuleTest : public AdsTest, public ::testing::WithParamInterface<RuleCase> {};

// Each limit is tested alone: level 1 is refused even at 5000 s, and level 2 is refused at exactly
// 20 s but passes at 21 s.
TEST_P(InterstitialRuleTest, OnlyFromLevelTwoAndMoreThanTwentySecondsAfterTheLastAdvert) {
    const RuleCase c = GetParam();
    Launch();
    game.SetLevel(c.level);
    Heard heard;
    SetFlowSeconds(c.flowSeconds);
    game.Ads().OpenInterstitialAd(Info(AdsPlacement::InterstitialLevelPassed, c.level), Record(heard));
    game.world.Step(kFrame);
    // Asked after the request, the rule still gives the same answer: an advert on screen has not
    // reset the counter yet, as only its close does that.
    EXPECT_EQ(game.Ads().JudgeCouldPlayInterstitial(), c.passes);
    if (c.passes) {
        EXPECT_EQ(game.SentNames(), (std::vector<std::string>{"插屏广告逻辑调用", "插屏_过关_开始"}));
        // The level is sent with five digits, 2 as "00002"; the fixed "0000" fits because the
        // cases use one-digit levels.
        EXPECT_EQ(game.Sdk().SentCustomEvents()[0].parameters.at("Level"), "0000" + std::to_string(c.level));
        EXPECT_TRUE(game.Network().IsShowing());
    } else {
        EXPECT_TRUE(game.SentNames().empty());  // refused silently
        EXPECT_FALSE(game.Network().IsShowing());
        // A refusal by the rule never reaches the callback, unlike a missing advert, which answers
        // LoadFailed.
        EXPECT_TRUE(heard.states.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialRuleTest,
                         ::testing::Values(RuleCase{1, 5000, false}, RuleCase{2, 0, false},
                                           RuleCase{2, 19, false}, RuleCase{2, 20, false},
                                           RuleCase{2, 21, true}, RuleCase{7, 20.5f, true}),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             // Test names may not hold a decimal point, so the seconds are written
                             // in tenths: 20.5 s at level 7 becomes Level7After205Tenths.
                             return "Level" + std::to_string(info.param.level) + "After" +
                                    std::to_string(static_cast<int>(info.param.flowSeconds * 10)) + "Tenths";
                         });

// With a fail rate of 1 no advert ever loads. Both answers are checked without a step in between,
// so they must come from inside the Open calls.
TEST_F(AdsTest, RequestsWithNothingReadyAnswerAtOnce) {
    sdk::AdNetworkSettings noFill;
    noFill.loadFailRate = 1;
    Launch(noFill);
    game.SetLevel(2);
    // Level 2 and 30 s satisfy the rule, so the interstitial gets as far as finding no advert.
    SetFlowSeconds(30);
    Heard interstitial, rewarded;
    game.Ads().OpenInterstitialAd(Info(AdsPlacement::InterstitialNextLevel), Record(interstitial));
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardDoubleCoin), Record(rewarded));
    EXPECT_EQ(interstitial.states, std::vector<AdState>{AdState::LoadFailed});
    EXPECT_EQ(interstitial.eventsAtCall[0], std::vector<std::string>{"插屏广告逻辑调用"});
    EXPECT_EQ(rewarded.states, std::vector<AdState>{AdState::LoadFailed});
    EXPECT_EQ(game.SentNames(), std::vector<std::string>{"插屏广告逻辑调用"});  // none for the rewarded

    // Without adverts bought off, a rewarded request still works.
    game.Ads().isRemoveAds = true;
    // The same Heard is used again, so a count of 2 means this request was answered as well.
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardRevive), Record(rewarded));
    EXPECT_EQ(rewarded.states.size(), 2u);
}

// The callback hears two events and the final list holds three, so the success event goes out
// after the answer. Code in a reward callback therefore runs before that event is sent.
TEST_F(AdsTest, ARewardGrantedThenClosedAnswersOnceBeforeItsSuccessEvent) {
    Launch();
    SetFlowSeconds(100);
    Heard heard;
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardDoubleCoin, 3), Record(heard));
    game.world.Step(kFrame);
    ASSERT_TRUE(game.Network().IsShowing());
    // The game is frozen and silent while the advert shows, yet the advert still ends within the
    // 2.1 s below, so its length does not depend on the time scale.
    EXPECT_EQ(game.TimeScale(), 0.0f);
    EXPECT_EQ(game.ListenerVolume(), 0.0f);
    game.Run(2.1);
    EXPECT_FALSE(game.Network().IsShowing());
    ASSERT_EQ(heard.states, std::vector<AdState>{AdState::PlayComplete});
    EXPECT_EQ(heard.eventsAtCall[0],
              (std::vector<std::string>{"激励广告逻辑调用", "激励_结算货币翻倍_开始"}));
    EXPECT_EQ(game.SentNames(), (std::vector<std::string>{"激励广告逻辑调用", "激励_结算货币翻倍_开始",
                                                          "激励_结算货币翻倍_成功"}));
    EXPECT_EQ(game.Sdk().SentCustomEvents()[2].parameters.at("Level"), "00003");
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_EQ(game.ListenerVolume(), 1.0f);
    // The counter started again, so an interstitial right after is refused.
    game.SetLevel(2);
    EXPECT_LT(game.Ads().InterstitialFlowTime(), 20.0f);
    // Level 2 is high enough, so only the restarted counter can cause this refusal.
    EXPECT_FALSE(game.Ads().JudgeCouldPlayInterstitial());
    game.Run(1.0);  // the reload after the close
    EXPECT_TRUE(game.Adapter().RewardAdReady());
}

// Closing early gives no success event, but the player has still seen an advert, so the wait for
// the next interstitial starts over from 100 s to near 0.
TEST_F(AdsTest, ARewardedAdvertClosedEarlyAnswersCloseEarlyAndStillResetsTheCounter) {
    sdk::AdNetworkSettings closesEarly;
    closesEarly.closeEarlyRate = 1;
    Launch(closesEarly);
    SetFlowSeconds(100);
    Heard heard;
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardSkinOffer), Record(heard));
    game.Run(2.2);
    EXPECT_EQ(heard.states, std::vector<AdState>{AdState::CloseEarly});
    EXPECT_EQ(game.SentNames(), (std::vector<std::string>{"激励广告逻辑调用", "激励_皮肤推荐获取_开始"}));
    EXPECT_LT(game.Ads().InterstitialFlowTime(), 20.0f);
    EXPECT_EQ(game.TimeScale(), 1.0f);
}

// The order is the reverse of the rewarded advert's: the success event is sent and the counter
// reset first, then the callback runs.
TEST_F(AdsTest, AClosedInterstitialSendsItsSuccessAndResetsTheCounterBeforeItsCallback) {
    Launch();
    game.SetLevel(4);
    SetFlowSeconds(100);
    Heard heard;
    float flowAtCall = -1;
    // Written out instead of using Record because the counter must be read at the moment of the
    // answer, not after the run.
    game.Ads().OpenInterstitialAd(Info(AdsPlacement::InterstitialReplay, 4), [&](AdState state) {
        heard.states.push_back(state);
        heard.eventsAtCall.push_back(game.SentNames());
        flowAtCall = game.Ads().InterstitialFlowTime();
    });
    game.Run(2.2);
    ASSERT_EQ(heard.states, std::vector<AdState>{AdState::PlayComplete});
    EXPECT_EQ(heard.eventsAtCall[0],
              (std::vector<std::string>{"插屏广告逻辑调用", "重玩_开始", "重玩_成功"}));
    // The states check above has proved that the callback ran, so this is the value it read and
    // not the initial -1.
    EXPECT_LT(flowAtCall, 1.0f);
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_EQ(game.ListenerVolume(), 1.0f);
}

// The advert has loaded, so the request passes the readiness check and fails only at display. Time
// scale and volume must come back on this path too, or the game would stay frozen with no advert
// to close.
TEST_F(AdsTest, AnInterstitialThatFailsToShowAnswersLoadFailedAndUnfreezesTheGame) {
    sdk::AdNetworkSettings failsToShow;
    failsToShow.displayFailRate = 1;
    Launch(failsToShow);
    game.SetLevel(2);
    SetFlowSeconds(100);
    // Frozen and silent, as when a display failure comes while another advert had the screen.
    game.world.time().timeScale = 0;
    GameEntry::Sound.Get()->Audio().SetListenerVolume(0);
    Heard heard;
    game.Ads().OpenInterstitialAd(Info(AdsPlacement::InterstitialRefresh), Record(heard));
    game.world.Step(kFrame);
    EXPECT_EQ(heard.states, std::vector<AdState>{AdState::LoadFailed});
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_EQ(game.ListenerVolume(), 1.0f);
    // Nobody saw an advert, so the counter keeps its 100 s and the next request need not wait
    // again.
    EXPECT_GT(game.Ads().InterstitialFlowTime(), 99.0f);  // not reset
    // The adapter has let go of the failed request, so its callback is not kept for a later
    // advert.
    EXPECT_FALSE(game.Adapter().HasPendingInterstitial());
}

TEST_F(AdsTest, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsAndASuccessRestartsTheSequence) {
    sdk::AdNetworkSettings noFill;
    noFill.loadFailRate = 1;
    Launch(noFill, false);
    MediationAds& adapter = game.Adapter();
    // Times of the rewarded failures: each comes a retry delay and a 0.5 s load after the last.
    std::vector<double> failures;
    // A change of the attempt number marks one failure. It is noticed between frames, so the times
    // are only exact to about a frame, hence the 0.05 tolerance below.
    auto recordFailures = [&](int count) {
        while (static_cast<int>(failures.size()) < count) {
            const int before = adapter.rewardedRetryAttempt();
            ASSERT_TRUE(game.RunUntil([&] { return adapter.rewardedRetryAttempt() != before; }, 30));
            failures.push_back(game.world.time().time);
        }
    };
    recordFailures(4);
    EXPECT_EQ(adapter.rewardedRetryAttempt(), 4);
    // The first failure is the launch's own load, with no delay before it. Each later gap is the
    // delay plus the load: 2 + 0.5, 4 + 0.5, 8 + 0.5.
    EXPECT_NEAR(failures[1] - failures[0], 2.5, 0.05);
    EXPECT_NEAR(failures[2] - failures[1], 4.5, 0.05);
    EXPECT_NEAR(failures[3] - failures[2], 8.5, 0.05);

    game.Network().set_settings({});
    // One more doubling gives 16 s, and with the 0.5 s load that fits in the 20 s allowed. A
    // success sets the attempt number back to 0.
    ASSERT_TRUE(game.RunUntil([&] { return adapter.rewardedRetryAttempt() == 0; }, 20));
    EXPECT_TRUE(adapter.RewardAdReady());

    // Use the advert, let the reload fail twice: 2 s, then 4 s again.
    game.Network().set_settings(noFill);
    Heard heard;
    // Showing the loaded advert uses it up, and the reload after its close meets the failing
    // settings.
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardRevive), Record(heard));
    failures.clear();
    recordFailures(2);
    EXPECT_EQ(adapter.rewardedRetryAttempt(), 2);
    // A gap of 2.5 s shows that the delay began at 2 s again instead of going on from the four
    // earlier failures.
    EXPECT_NEAR(failures[1] - failures[0], 2.5, 0.05);
}

TEST_F(AdsTest, ALoadFailureWhileFrozenUnfreezesTheGame) {
    sdk::AdNetworkSettings noFill;
    noFill.loadFailRate = 1;
    Launch(noFill, false);
    game.world.time().timeScale = 0;  // the network's load time is real time, so it still answers
    GameEntry::Sound.Get()->Audio().SetListenerVolume(0);
    // Just past the 0.5 s load, so one failure has come. No advert was asked for, so the failed
    // load alone restores time and sound.
    game.Run(0.6);
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_EQ(game.ListenerVolume(), 1.0f);
}

TEST_F(AdsTest, TheBannerIsAskedForExactlyTenTimesFromFourSecondsOn) {
    Launch({}, false);
    sdk::SimulatedAdNetwork& network = game.Network();
    game.Run(3.9);
    EXPECT_EQ(network.bannerShowRequests(), 0);
    game.Run(0.2);
    EXPECT_EQ(network.bannerShowRequests(), 1);
    ASSERT_TRUE(network.banner(game.Adapter().bannerAdUnitId));
    EXPECT_TRUE(network.banner(game.Adapter().bannerAdUnitId)->shown());
    game.Run(9.8);
    EXPECT_EQ(network.bannerShowRequests(), 1);
    game.Run(0.3);
    EXPECT_EQ(network.bannerShowRequests(), 2);
    // The tenth request falls at 94 s. This run goes on to about 134 s, so an eleventh would show.
    game.Run(120);
    EXPECT_EQ(network.bannerShowRequests(), 10);
}

// IsAdsReady gives the result of the last poll, so it can lag behind the adapter by up to a
// second: the advert is there at 0.7 s, but the flag turns true only after the poll at 1 s.
TEST_F(AdsTest, ReadinessIsPolledOnceASecondOfGameTime) {
    Launch({}, false);
    EXPECT_FALSE(game.Ads().IsAdsReady());  // polled at once, before anything loaded
    game.Run(0.7);
    EXPECT_TRUE(game.Adapter().RewardAdReady());
    EXPECT_FALSE(game.Ads().IsAdsReady());
    game.Run(0.35);
    EXPECT_TRUE(game.Ads().IsAdsReady());
}

TEST_F(AdsTest, ForceDeleteAdsStartsNothing) {
    // Slots fill as the entry starts; the registry has the component as soon as it woke.
    game.Load([&] { framework::FrameworkRegistry::GetComponent<AdsComponent>()->forceDeleteAds = true; });
    game.Launch();
    // Six seconds go past the 4 s mark where the banner would first be asked for.
    game.Run(6);
    EXPECT_FALSE(game.Ads().initialized());
    EXPECT_EQ(game.Ads().adsReward(), nullptr);
    EXPECT_EQ(game.Network().bannerShowRequests(), 0);
    EXPECT_FALSE(game.Network().IsInitialized());
    // The counter has hardly moved in six seconds, so its worker was not started either.
    EXPECT_LT(game.Ads().InterstitialFlowTime(), 1.0f);
    Heard heard;
    game.Ads().OpenRewardAd(Info(AdsPlacement::RewardRevive), Record(heard));
    // There is no adapter at all here, and the facade still answers the caller instead of leaving
    // it waiting.
    EXPECT_EQ(heard.states, std::vector<AdState>{AdState::LoadFailed});
}

TEST_F(AdsTest, ARewardButtonStartsLoadingAndShowsReadyAtItsNextFrame) {
    Launch();
    // Long enough for the second readiness poll at 1 s, the first one that can find the adverts
    // loaded.
    game.Run(1.1);
    ASSERT_TRUE(game.Ads().IsAdsReady());
    engine::GameObject& button = game.world.CreateGameObject("Button");
    // The button stays inactive while it is put together, so the component does not start before
    // its three transforms are set.
    button.SetActive(false);
    auto& state = button.AddComponent<AdsLoadingState>();
    engine::GameObject& spinner = button.CreateChild("Loading");
    engine::GameObject& ready = button.CreateChild("Ready");
    engine::GameObject& mask = button.CreateChild("Mask");
    state.loading = &spinner.transform();
    state.loadSuccess = &ready.transform();
    state.mask = &mask.transform();
    button.SetActive(true);
    // The adverts are ready already, but a button that was just switched on shows its loading look
    // first and changes at its next frame.
    EXPECT_FALSE(state.IsLoadSuccess());
    EXPECT_TRUE(spinner.activeSelf());
    EXPECT_TRUE(mask.activeSelf());
    EXPECT_FALSE(ready.activeSelf());
    game.world.Step(kFrame);
    EXPECT_TRUE(state.IsLoadSuccess());
    EXPECT_FALSE(spinner.activeSelf());
    EXPECT_FALSE(mask.activeSelf());
    EXPECT_TRUE(ready.activeSelf());
}

// The time scale is 0 throughout, so whatever the counter gains comes from real time.
TEST(FlowTimeWorkerTest, CountsRealTimeWhileTheGameIsFrozenAndStopsOneSecondAfterRemoveAds) {
    engine::World world;
    world.time().timeScale = 0;
    auto clock = std::make_shared<InterstitialFlowClock>();
    engine::Task<void> worker = RunFlowTimeWorker(clock, 2);
    // The sleep lets real time pass between steps, and the limit of 2000 rounds keeps a stuck
    // worker from hanging the test.
    for (int i = 0; i < 2000 && clock->Seconds() < 3.0f; ++i) {
        world.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(clock->Seconds(), 3.0f);
    clock->set_removeAds(true);
    // The worker does not end at the moment the flag is set, so the loop waits for it before the
    // counter is read.
    for (int i = 0; i < 2000 && !worker.IsCompleted(); ++i) {
        world.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker.IsCompleted());
    const float stopped = clock->Seconds();
    // The pause gives a worker that was still counting the time to change the value.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock->Seconds(), stopped);

    auto removed = std::make_shared<InterstitialFlowClock>();
    removed->set_removeAds(true);
    // With the flag set beforehand the worker is complete on return, without a single world step,
    // and has counted nothing.
    engine::Task<void> never = RunFlowTimeWorker(removed, 2);
    EXPECT_TRUE(never.IsCompleted());
    EXPECT_EQ(removed->Seconds(), 0.0f);
}

}  // namespace frimble::servicestest
