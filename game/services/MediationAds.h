// The advert adapter over the mediation service, on a child object of the advert facade: it
// initialises the service, keeps one interstitial and one rewarded advert loaded (retrying a failed
// load after 2, 4, 8 ... s of game time), shows them on request while the game is frozen and silent
// (time scale and listener volume 0, back to exactly 1 on every end and every failed load), answers
// the requester's callback, sends each placement's start and success events, resets the facade's
// interstitial counter when an advert ends, and shows the bottom banner ten times, 10 s apart.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/services/AdsInterfaces.h"
#include "sdk/ads/IMediationSdk.h"

namespace frimble {

class MediationAds final : public engine::Behaviour,
                           public IAdsReward,
                           public IAdsInterstitial,
                           public IAdsBanner,
                           public IAdsGDPR,
                           private sdk::IMediationListener {
public:
    static constexpr float kBannerFirstDelaySeconds = 2.0f;
    static constexpr float kBannerIntervalSeconds = 10.0f;
    static constexpr int kBannerShowCount = 10;

    // Values of the build, set on the scene object.
    std::string mediationSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string mRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool isBannerShowing = false;
    bool isMRecShowing = false;

    MediationAds() { SetFrameMessages(0); }

    bool RewardAdReady() const override;
    void PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) override;
    void PlayRewardAdSuccess(const AdsEventInfo& eventInfo, const CallbackRewardAd& callback) override;
    void PlayRewardAdFailed(const AdsEventInfo& eventInfo, const CallbackRewardAd& callback) override;
    void PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) override;
    void PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) override;

    bool InterstitialAdReady() const override;
    void PlayInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback) override;
    void PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                   const CallbackInterstitialAd& callback) override;
    void PlayInterstitialAdFailed(const AdsEventInfo& eventInfo,
                                  const CallbackInterstitialAd& callback) override;
    void PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) override;
    void PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) override;

    void FirstShowBanner() override { M_showBanner(); }
    void DestroyBanner() override;

    bool IsShowGdprButton() const override { return false; }
    void ShowGdprForm() override {}

    // The same with the pending request of the kind.
    void PlayInterstitialAdSuccess();
    void PlayInterstitialAdFailed();
    void PlayRewardAdSuccess();
    void PlayRewardAdFailed();
    void PublishOpenRewardAdFailedEvent(const AdsEventInfo& eventInfo);

    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial();
    void ShowRewardedAd();
    // Time scale and listener volume 0, and back to 1.
    void PauseTime();
    void ContinueTime();
    static std::string GetItem(const std::string& str, const std::string& defaultStr) {
        return str.empty() ? defaultStr : str;
    }
    // The banner show loop: 2 s, then ten show requests 10 s apart, all in game time.
    void M_showBanner();
    void ToggleBannerVisibility();
    void InitializeMRecAds();
    void ToggleMRecVisibility();
    // The SDK's mediation debugger view (the debug panel's button); nothing without an SDK.
    void ShowMediationDebugger();

    int interstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    int rewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    bool HasPendingInterstitial() const { return bool(tempInterstitialAdCallback_); }
    bool HasPendingReward() const { return bool(tempRewardAdCallback_); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized() override;
    void OnAdLoaded(sdk::AdKind kind, const std::string& unitId) override;
    void OnAdLoadFailed(sdk::AdKind kind, const std::string& unitId, const sdk::AdError* error) override;
    void OnAdDisplayed(sdk::AdKind kind, const std::string& unitId) override;
    void OnAdDisplayFailed(sdk::AdKind kind, const std::string& unitId, const sdk::AdError* error) override;
    void OnAdClicked(sdk::AdKind kind, const std::string& unitId) override;
    void OnAdHidden(sdk::AdKind kind, const std::string& unitId) override;
    void OnAdReceivedReward(const std::string& unitId, const sdk::AdReward& reward) override;

    bool IsInterstitial(const std::string& unitId) const { return unitId == interstitialAdUnitId; }
    bool IsRewarded(const std::string& unitId) const { return unitId == rewardedAdUnitId; }
    void SetTimeAndVolume(float value);
    void SubtractionInterstitialTime();
    void PublishEvent(const AdsEventInfo& eventInfo, const char* suffix);

    std::shared_ptr<sdk::IMediationSdk> sdk_;
    int interstitialRetryAttempt_ = 0;
    int rewardedRetryAttempt_ = 0;
    CallbackInterstitialAd tempInterstitialAdCallback_;
    AdsEventInfo tempInterstitialAdsEventInfo_;
    CallbackRewardAd tempRewardAdCallback_;
    AdsEventInfo tempRewardAdsEventInfo_;
};

}  // namespace frimble
