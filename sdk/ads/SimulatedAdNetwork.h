// A local advert network that behaves like the real mediation service: it initialises and loads
// after a delay of real time, finds no fill or fails to display as often as its settings say
// (drawn from its own seeded random source, so a seed replays the same adverts), shows a
// full-screen stand-in advert that counts down its length, grants a rewarded advert's reward at
// the end unless it was closed first, and reports everything to its listener on the main thread
// in a later frame, from the Tasks phase. With `closesByItself` (headless runs) a shown advert
// closes as soon as its length has passed; otherwise the viewer presses its close button.
// The medium rectangle is kept as state only; nothing draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/IMediationSdk.h"
#include "sdk/ads/StandInAdViews.h"

namespace engine {
class World;
}

namespace sdk {

class SimulatedAdNetwork final : public IMediationSdk {
public:
    // Error codes of the reports.
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplayFailed = -5201;

    SimulatedAdNetwork(engine::World& world, AdNetworkSettings settings, uint64_t seed, bool closesByItself);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetListener(IMediationListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& unitId) override { Load(AdKind::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowInterstitial(const std::string& unitId) override { Show(AdKind::Interstitial, unitId); }
    void LoadRewardedAd(const std::string& unitId) override { Load(AdKind::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowRewardedAd(const std::string& unitId) override { Show(AdKind::Rewarded, unitId); }

    void CreateBanner(const std::string& unitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, AdColor color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;

    void CreateMRec(const std::string& unitId, AdViewPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    // Logs the network's state and every unit's ("<unit> interstitial ready"), as its view lists them.
    void ShowMediationDebugger() override;
    int mediationDebuggerShows() const { return mediationDebuggerShows_; }
    // The text of the last mediation debugger view.
    const std::string& mediationDebuggerText() const { return mediationDebuggerText_; }

    // What the viewer does with the shown advert: its close button, a click on the advert.
    void Close();
    void Click();

    // Changes take effect from the next request on.
    const AdNetworkSettings& settings() const { return settings_; }
    void set_settings(const AdNetworkSettings& settings) { settings_ = settings; }
    const std::string& sdkKey() const { return sdkKey_; }

    // The advert on the screen, if any (from its displayed report to its close).
    bool IsShowing() const { return showing_.has_value() && showing_->panel != nullptr; }
    const StandInAdPanel* panel() const { return showing_ ? showing_->panel.get() : nullptr; }
    const StandInBanner* banner(const std::string& unitId) const;
    bool IsMRecShown(const std::string& unitId) const;
    // Every ShowBanner call, whether or not that banner existed.
    int bannerShowRequests() const { return bannerShowRequests_; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        UnitState state = UnitState::Idle;
    };
    struct Pending {
        double due = 0;
        int64_t notBeforeFrame = 0;
        std::function<void()> fire;
    };
    struct Showing {
        std::string unitId;
        AdKind kind = AdKind::Interstitial;
        bool closesEarly = false;  // rewarded: the reward is never granted
        bool over = false;         // its length has passed
        bool rewardGranted = false;
        double endsAt = 0;
        std::unique_ptr<StandInAdPanel> panel;  // made at the displayed report
    };

    void Load(AdKind kind, const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    void Show(AdKind kind, const std::string& unitId);
    void Displayed();
    void Tick();
    void Schedule(double delaySeconds, std::function<void()> fire);
    bool Draw(double rate);
    double Now() const;

    engine::World& world_;
    AdNetworkSettings settings_;
    engine::RandomSource random_;
    bool closesByItself_;
    int hook_ = 0;
    IMediationListener* listener_ = nullptr;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit> units_;
    std::vector<Pending> pending_;
    std::optional<Showing> showing_;
    std::map<std::string, std::unique_ptr<StandInBanner>> banners_;
    std::map<std::string, bool> mrecs_;  // created ones; true while shown
    int bannerShowRequests_ = 0;
    int mediationDebuggerShows_ = 0;
    std::string mediationDebuggerText_;
};

}  // namespace sdk
