/*
 * Drives a simulated advert network through a World stepped in frames of 1/60 s and compares the
 * reports it sends. A test first calls Make, which builds the network and attaches the recorder,
 * then asks for loads and shows; the answers arrive in later world steps, so a Step or Run has to
 * come between a request and its check. The recorder turns each callback into a line of text,
 * which lets one comparison cover both which reports came and their order.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace sdk;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kUnit = "unit";

// Every report, as "<what> <unit>[ <detail>]", with the real time it came at.
struct Recorder final : IMediationListener {
    std::vector<std::string> heard;
    // Add appends here and to heard together. Tests that clear heard leave this one alone, so
    // after a clear the two no longer share indices.
    std::vector<double> at;
    engine::World* world = nullptr;

    void Add(std::string line) {
        heard.push_back(std::move(line));
        // Needs world to be set before the first report; Make sets it before it attaches the
        // listener.
        at.push_back(world->time().unscaledTime);
    }
    void OnSdkInitialized() override { Add("initialized"); }
    void OnAdLoaded(AdKind, const std::string& u) override { Add("loaded " + u); }
    void OnAdLoadFailed(AdKind, const std::string& u, const AdError* e) override {
        // A report without an error object is written with code 0.
        Add("loadFailed " + u + " " + std::to_string(e ? e->code : 0));
    }
    void OnAdDisplayed(AdKind, const std::string& u) override { Add("displayed " + u); }
    void OnAdDisplayFailed(AdKind, const std::string& u, const AdError* e) override {
        Add("displayFailed " + u + " " + std::to_string(e ? e->code : 0));
    }
    void OnAdClicked(AdKind, const std::string& u) override { Add("clicked " + u); }
    void OnAdHidden(AdKind, const std::string& u) override { Add("hidden " + u); }
    void OnAdReceivedReward(const std::string& u, const AdReward&) override { Add("reward " + u); }
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Calling it again replaces the network with a new one started from the given seed, while the
    // world's clock and the recorder's lines carry on.
    SimulatedAdNetwork& Make(AdNetworkSettings settings = {}, bool closesByItself = true, uint64_t seed = 7) {
        network = std::make_unique<SimulatedAdNetwork>(world, settings, seed, closesByItself);
        recorder.world = &world;
        network->SetListener(&recorder);
        return *network;
    }
    void Run(double seconds) {
        // Rounds to the nearest frame, so a product just under a whole number does not lose one:
        // 0.45 s is 27 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
            world.Step(kFrame);
    }
    // Loads `unit` and waits for the answer.
    void LoadRewarded() {
        network->LoadRewardedAd(kUnit);
        Run(0.6);
    }

    // Members are destroyed in reverse order, so the network goes before the world and the
    // recorder it was given.
    engine::World world;
    Recorder recorder;
    std::unique_ptr<SimulatedAdNetwork> network;
};

}  // namespace

TEST_F(SimulatedAdNetworkTest, InitialisesAndLoadsAfterTheirDelaysOfRealTime) {
    SimulatedAdNetwork& n = Make();
    n.InitializeSdk();
    EXPECT_FALSE(n.IsInitialized());  // never inside the call
    world.Step(kFrame);
    EXPECT_TRUE(n.IsInitialized());
    n.LoadInterstitial(kUnit);
    world.time().timeScale = 0;  // the game's freeze does not hold the network up
    // 27 frames are too few for the load, and the 6 more below are enough, which places the
    // default delay between 0.45 and 0.55 s.
    Run(0.45);
    EXPECT_FALSE(n.IsInterstitialReady(kUnit));
    Run(0.1);
    EXPECT_TRUE(n.IsInterstitialReady(kUnit));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"initialized", "loaded unit"}));
}

TEST_F(SimulatedAdNetworkTest, AScriptedNetworkFindsNoFillOrFailsToShow) {
    AdNetworkSettings noFill;
    // A rate of 1 settles the outcome whatever the seed draws.
    noFill.loadFailRate = 1;
    Make(noFill);
    LoadRewarded();
    EXPECT_FALSE(network->IsRewardedAdReady(kUnit));
    network->ShowRewardedAd(kUnit);  // nothing loaded
    Run(0.1);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loadFailed unit 204", "displayFailed unit -24"}));

    AdNetworkSettings failsToShow;
    failsToShow.displayFailRate = 1;
    // Replaces all settings of the live network, so loads succeed again and only the display
    // fails. Its code, -5201, differs from the -24 for showing with nothing loaded.
    network->set_settings(failsToShow);
    recorder.heard.clear();
    LoadRewarded();
    network->ShowRewardedAd(kUnit);
    Run(0.1);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(network->IsRewardedAdReady(kUnit));  // the failed show used the advert up
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded unit", "displayFailed unit -5201"}));
}

TEST_F(SimulatedAdNetworkTest, AHeadlessRewardedAdvertGrantsItsRewardAtItsEndAndClosesItself) {
    Make();
    LoadRewarded();
    recorder.heard.clear();
    network->ShowRewardedAd(kUnit);
    EXPECT_FALSE(network->IsShowing());
    // The show takes effect in the next step, not inside the call.
    world.Step(kFrame);
    ASSERT_TRUE(network->IsShowing());
    const double shownAt = recorder.at.back();
    EXPECT_EQ(network->panel()->countdownText(), "Reward in 2");
    // 72 frames leave about 0.8 s of the 2 s, which must still read as 1, not 0.
    Run(1.2);
    EXPECT_EQ(network->panel()->countdownText(), "Reward in 1");
    Run(1.0);
    EXPECT_FALSE(network->IsShowing());
    ASSERT_EQ(recorder.heard, (std::vector<std::string>{"displayed unit", "reward unit", "hidden unit"}));
    // Only heard was cleared, so at still begins with the load: index 1 is the display and index 2
    // the reward. The tolerance is a little over one frame.
    EXPECT_NEAR(recorder.at[2] - shownAt, 2.0, 0.02);
    EXPECT_FALSE(network->IsRewardedAdReady(kUnit));
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdvertClosedEarlyNeverGrantsItsReward) {
    AdNetworkSettings closesEarly;
    closesEarly.closeEarlyRate = 1;
    Make(closesEarly);
    LoadRewarded();
    recorder.heard.clear();
    network->ShowRewardedAd(kUnit);
    // Runs past the full 2 s, so a reward that came late would be heard too.
    Run(2.2);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"displayed unit", "hidden unit"}));
}

TEST_F(SimulatedAdNetworkTest, InTheWindowTheViewerClosesThePanel) {
    Make({}, false);
    LoadRewarded();
    recorder.heard.clear();
    network->ShowRewardedAd(kUnit);
    world.Step(kFrame);
    const StandInAdPanel* panel = network->panel();
    ASSERT_TRUE(panel);
    engine::GameObject* root = panel->root();
    // Held weakly to tell later, without touching a dead object, whether closing the panel
    // destroyed it.
    engine::WeakRef<engine::GameObject> panelRoot = root;
    EXPECT_EQ(root->scene(), &world.persistentScene());
    std::vector<std::string> texts;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
        texts.push_back(text->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Stand-in advert", "Rewarded", "Reward in 2", "Close"}));

    // A click on the advert, then its length: the reward comes, the panel stays.
    root->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    Run(2.1);
    ASSERT_TRUE(network->IsShowing());
    EXPECT_EQ(network->panel()->countdownText(), "Reward granted");
    network->panel()->closeButton()->onClick.Invoke();
    // Closing reports "hidden" inside the call; the root object is checked only after another
    // step.
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"displayed unit", "clicked unit", "reward unit", "hidden unit"}));
    world.Step(kFrame);
    EXPECT_FALSE(panelRoot);

    // Closed before its end: no reward.
    recorder.heard.clear();
    LoadRewarded();
    network->ShowRewardedAd(kUnit);
    Run(1.0);
    network->Close();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded unit", "displayed unit", "hidden unit"}));
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedGivesTheSameFills) {
    AdNetworkSettings halfFilled;
    halfFilled.loadFailRate = 0.5;
    halfFilled.loadSeconds = 0;
    auto fills = [&](uint64_t seed) {
        Make(halfFilled, true, seed);
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            network->LoadInterstitial(kUnit);
            // With loadSeconds at 0 a single step is enough for the answer.
            world.Step(kFrame);
            pattern += network->IsInterstitialReady(kUnit) ? 'F' : '-';
            network->ShowInterstitial(kUnit);  // uses a filled advert up again
            // Gives a shown advert time to close itself before the next load.
            Run(2.1);
        }
        return pattern;
    };
    const std::string first = fills(11);
    // The world is not reset between the runs, so equal patterns have to come from the seed, not
    // from the clock. The next two checks rule out a constant pattern, which would match itself
    // under any seed.
    EXPECT_EQ(fills(11), first);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, TheBannerIsAStripAtTheBottomThatTakesNoTouch) {
    Make();
    network->ShowBanner("banner");  // not created yet: counted, nothing shown
    EXPECT_EQ(network->banner("banner"), nullptr);
    network->CreateBanner("banner", AdViewPosition::BottomCenter);
    network->SetBannerBackgroundColor("banner", {1, 1, 1, 1});
    EXPECT_FALSE(network->banner("banner")->shown());
    network->ShowBanner("banner");
    EXPECT_TRUE(network->banner("banner")->shown());
    // Both calls count, including the one made before the banner existed.
    EXPECT_EQ(network->bannerShowRequests(), 2);
    for (engine::Image* image : network->banner("banner")->root()->GetComponentsInChildren<engine::Image>())
        EXPECT_FALSE(image->raycastTarget);
    network->HideBanner("banner");
    EXPECT_FALSE(network->banner("banner")->shown());
    network->DestroyBanner("banner");
    EXPECT_EQ(network->banner("banner"), nullptr);
}
