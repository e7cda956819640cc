/*
 * Runs adverts through one mediation service and answers the game's requests from the service's
 * reports. A request stores its callback and event info, publishes a start event and asks for the
 * advert; a later report picks the success or failure path, which empties the callback and calls
 * it. One request of each kind is pending at a time, and a newer one replaces it. Reports are
 * sorted by ad unit id, and other ids are ignored. Time and sound stop while a full-screen advert
 * is displayed, and the next advert is loaded once one closes or fails to display.
 */
#include "game/services/MediationAds.h"

#include <cmath>

#include "engine/loop/World.h"
#include "framework/core/Log.h"
#include "framework/sound/SoundComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/services/ServiceSdks.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {

// A null error gives empty text, so the log calls need no test of their own.
std::string ErrorText(const sdk::AdError* error) {
    return error ? error->ToString() : std::string();
}

}  // namespace

void MediationAds::Start() {
    sdk_ = world().Service<ServiceSdks>().mediation;
    if (!sdk_) {
        framework::Log::Warning("There is no advert mediation service; no advert will load.");
        return;
    }
    // The listener is set before initialisation so that OnSdkInitialized cannot be missed.
    sdk_->SetListener(this);
    sdk_->SetSdkKey(mediationSdkKey);
    sdk_->InitializeSdk();
}

void MediationAds::OnDestroy() {
    // Takes back the pointer given in Start, so the service does not report to a destroyed
    // component.
    if (sdk_)
        sdk_->SetListener(nullptr);
}

void MediationAds::OnSdkInitialized() {
    framework::Log::Info("Mediation SDK is initialized");
    // First loads of both kinds; later ones come from the close and failure reports.
    LoadInterstitial();
    LoadRewardedAd();
    sdk_->CreateBanner(bannerAdUnitId, sdk::AdViewPosition::BottomCenter);
    sdk_->SetBannerBackgroundColor(bannerAdUnitId, {1, 1, 1, 1});
}

// Time and sound.

void MediationAds::SetTimeAndVolume(float value) {
    // Sets the time scale and the listener volume together. The sound component is preferred, and
    // the world's audio backend is used when there is none.
    world().time().timeScale = value;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        sound->Audio().SetListenerVolume(value);
    else if (engine::IAudioBackend* audio = world().audio())
        audio->SetListenerVolume(value);
}

void MediationAds::PauseTime() {
    SetTimeAndVolume(0.0f);
}

// Puts both back to 1, not to the values they had before the pause.
void MediationAds::ContinueTime() {
    SetTimeAndVolume(1.0f);
}

// Restarts the count of seconds since the last advert, which the interstitial rule reads.
void MediationAds::SubtractionInterstitialTime() {
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->ZeroInterstitialFlowTime();
}

// The event name is the location plus the suffix: "Shop" with the start suffix gives "Shop_开始".
// The level travels as a parameter.
void MediationAds::PublishEvent(const AdsEventInfo& eventInfo, const char* suffix) {
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom(eventInfo.Location + suffix, SDKComponent::LevelParameters(eventInfo.Level));
}

// Loading and showing.

void MediationAds::LoadInterstitial() {
    if (sdk_)
        sdk_->LoadInterstitial(interstitialAdUnitId);
}

void MediationAds::LoadRewardedAd() {
    if (sdk_)
        sdk_->LoadRewardedAd(rewardedAdUnitId);
}

// Does nothing when no advert is ready, so callers check InterstitialAdReady before they play one.
void MediationAds::ShowInterstitial() {
    if (sdk_ && sdk_->IsInterstitialReady(interstitialAdUnitId))
        sdk_->ShowInterstitial(interstitialAdUnitId);
}

void MediationAds::ShowRewardedAd() {
    if (sdk_ && sdk_->IsRewardedAdReady(rewardedAdUnitId))
        sdk_->ShowRewardedAd(rewardedAdUnitId);
}

// Rewarded adverts.

bool MediationAds::RewardAdReady() const {
    return sdk_ && sdk_->IsRewardedAdReady(rewardedAdUnitId);
}

void MediationAds::PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) {
    // Stored before the advert is shown, because the service's reports carry no request data and
    // the answer is made from these two fields.
    tempRewardAdCallback_ = std::move(callback);
    tempRewardAdsEventInfo_ = eventInfo;
    PublishOpenRewardAdStartEvent(eventInfo);
    ShowRewardedAd();
}

// The pending callback is taken out before it is called, so a request made from inside it stays.
void MediationAds::PlayRewardAdSuccess(const AdsEventInfo& eventInfo, const CallbackRewardAd& callback) {
    if (!callback)
        return;
    // Copied because the argument may refer to the pending field, which the next line empties.
    CallbackRewardAd call = callback;
    tempRewardAdCallback_ = nullptr;
    call(AdState::PlayComplete);
    // Published after the callback, so a request made inside the callback publishes its start
    // event before this success event.
    PublishOpenRewardAdSuccessEvent(eventInfo);
}

void MediationAds::PlayRewardAdFailed(const AdsEventInfo&, const CallbackRewardAd& callback) {
    if (!callback)
        return;
    CallbackRewardAd call = callback;
    tempRewardAdCallback_ = nullptr;
    call(AdState::CloseEarly);
    SubtractionInterstitialTime();
}

// Passes copies of the pending fields: a new request from inside the callback overwrites them
// while this event info is still needed.
void MediationAds::PlayRewardAdSuccess() {
    PlayRewardAdSuccess(AdsEventInfo(tempRewardAdsEventInfo_), CallbackRewardAd(tempRewardAdCallback_));
}

void MediationAds::PlayRewardAdFailed() {
    PlayRewardAdFailed(AdsEventInfo(tempRewardAdsEventInfo_), CallbackRewardAd(tempRewardAdCallback_));
}

void MediationAds::PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) {
    PublishEvent(eventInfo, "_开始");
}

void MediationAds::PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) {
    PublishEvent(eventInfo, "_成功");
    SubtractionInterstitialTime();
}

// Publishes no event; it just restarts the interstitial clock.
void MediationAds::PublishOpenRewardAdFailedEvent(const AdsEventInfo&) {
    SubtractionInterstitialTime();
}

// Interstitials.

bool MediationAds::InterstitialAdReady() const {
    return sdk_ && sdk_->IsInterstitialReady(interstitialAdUnitId);
}

void MediationAds::PlayInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback) {
    tempInterstitialAdCallback_ = std::move(callback);
    tempInterstitialAdsEventInfo_ = eventInfo;
    PublishInterstitialAdStartEvent(eventInfo);
    ShowInterstitial();
}

void MediationAds::PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                             const CallbackInterstitialAd& callback) {
    if (!callback)
        return;
    CallbackInterstitialAd call = callback;
    // Unlike the rewarded path, the success event and the clock reset come before the callback.
    PublishInterstitialAdSuccessEvent(eventInfo);
    tempInterstitialAdCallback_ = nullptr;
    call(AdState::PlayComplete);
}

// The clock is not reset, so a failed interstitial does not delay the next one.
void MediationAds::PlayInterstitialAdFailed(const AdsEventInfo&, const CallbackInterstitialAd& callback) {
    if (!callback)
        return;
    CallbackInterstitialAd call = callback;
    tempInterstitialAdCallback_ = nullptr;
    call(AdState::LoadFailed);
}

void MediationAds::PlayInterstitialAdSuccess() {
    PlayInterstitialAdSuccess(AdsEventInfo(tempInterstitialAdsEventInfo_),
                              CallbackInterstitialAd(tempInterstitialAdCallback_));
}

void MediationAds::PlayInterstitialAdFailed() {
    PlayInterstitialAdFailed(AdsEventInfo(tempInterstitialAdsEventInfo_),
                             CallbackInterstitialAd(tempInterstitialAdCallback_));
}

void MediationAds::PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) {
    PublishEvent(eventInfo, "_开始");
}

void MediationAds::PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) {
    PublishEvent(eventInfo, "_成功");
    SubtractionInterstitialTime();
}

// What the service reports.

void MediationAds::OnAdLoaded(sdk::AdKind, const std::string& unitId) {
    if (IsInterstitial(unitId)) {
        framework::Log::Info("Interstitial loaded");
        // A successful load brings the next retry delay back to its shortest.
        interstitialRetryAttempt_ = 0;
    } else if (IsRewarded(unitId)) {
        framework::Log::Info("Rewarded ad loaded");
        rewardedRetryAttempt_ = 0;
    }
}

void MediationAds::OnAdLoadFailed(sdk::AdKind, const std::string& unitId, const sdk::AdError* error) {
    if (IsInterstitial(unitId)) {
        framework::Log::Info("Interstitial failed to load with error code: {0}", ErrorText(error));
        ++interstitialRetryAttempt_;
        // The wait doubles with each failure in a row: the count is raised first, so the delays
        // are 2 s, 4 s, 8 s and so on.
        Invoke(
            "LoadInterstitial", [this] { LoadInterstitial(); },
            static_cast<float>(std::pow(2.0, interstitialRetryAttempt_)));
    } else if (IsRewarded(unitId)) {
        framework::Log::Info("Rewarded ad failed to load with error code: {0}", ErrorText(error));
        ++rewardedRetryAttempt_;
        Invoke(
            "LoadRewardedAd", [this] { LoadRewardedAd(); },
            static_cast<float>(std::pow(2.0, rewardedRetryAttempt_)));
    } else {
        return;
    }
    ContinueTime();
}

// Both full-screen kinds pause the game, but a banner's id returns before the pause.
void MediationAds::OnAdDisplayed(sdk::AdKind, const std::string& unitId) {
    if (IsRewarded(unitId))
        framework::Log::Info("Rewarded ad displayed");
    else if (!IsInterstitial(unitId))
        return;
    PauseTime();
}

void MediationAds::OnAdDisplayFailed(sdk::AdKind, const std::string& unitId, const sdk::AdError* error) {
    if (IsInterstitial(unitId)) {
        // The request is answered before the next load is asked for. ContinueTime comes last, so
        // the time scale ends at 1 whatever the callback set.
        PlayInterstitialAdFailed();
        framework::Log::Info("Interstitial failed to display with error code: {0}", ErrorText(error));
        LoadInterstitial();
    } else if (IsRewarded(unitId)) {
        PlayRewardAdFailed();
        framework::Log::Info("Rewarded ad failed to display with error code: {0}", ErrorText(error));
        LoadRewardedAd();
    } else {
        return;
    }
    ContinueTime();
}

void MediationAds::OnAdClicked(sdk::AdKind, const std::string& unitId) {
    if (IsRewarded(unitId))
        framework::Log::Info("Rewarded ad clicked");
}

void MediationAds::OnAdHidden(sdk::AdKind, const std::string& unitId) {
    if (IsInterstitial(unitId)) {
        PlayInterstitialAdSuccess();
        framework::Log::Info("Interstitial dismissed");
        LoadInterstitial();
    } else if (IsRewarded(unitId)) {
        // Closing counts as failure unless the reward came first. In that case the callback is
        // already empty and this call does nothing; otherwise the game receives CloseEarly.
        PlayRewardAdFailed();
        framework::Log::Info("Rewarded ad dismissed");
        LoadRewardedAd();
    } else {
        return;
    }
    ContinueTime();
}

void MediationAds::OnAdReceivedReward(const std::string& unitId, const sdk::AdReward&) {
    if (!IsRewarded(unitId))
        return;
    // Empties the pending callback, so the later close report cannot answer the same request
    // again. Loading the next advert is left to that report.
    PlayRewardAdSuccess();
    framework::Log::Info("Rewarded ad received reward");
    ContinueTime();
}

// Banner and medium rectangle.

void MediationAds::M_showBanner() {
    // The component is passed as a parameter, which the coroutine frame keeps. A capture would
    // live in the temporary lambda and dangle after the first suspension.
    StartRoutine([](MediationAds* self) -> engine::Routine {
        co_yield engine::WaitForSeconds{kBannerFirstDelaySeconds};
        // Repeats the show call kBannerShowCount times at a fixed interval, skipping it when there
        // is no service.
        for (int i = 0; i < kBannerShowCount; ++i) {
            if (self->sdk_)
                self->sdk_->ShowBanner(self->bannerAdUnitId);
            co_yield engine::WaitForSeconds{kBannerIntervalSeconds};
        }
    }(this));
}

void MediationAds::DestroyBanner() {
    if (sdk_)
        sdk_->DestroyBanner(bannerAdUnitId);
}

void MediationAds::ToggleBannerVisibility() {
    if (!sdk_)
        return;
    if (isBannerShowing)
        sdk_->HideBanner(bannerAdUnitId);
    else
        sdk_->ShowBanner(bannerAdUnitId);
}

void MediationAds::InitializeMRecAds() {
    if (sdk_)
        sdk_->CreateMRec(mRecAdUnitId, sdk::AdViewPosition::BottomCenter);
}

void MediationAds::ToggleMRecVisibility() {
    if (!sdk_)
        return;
    if (isMRecShowing)
        sdk_->HideMRec(mRecAdUnitId);
    else
        sdk_->ShowMRec(mRecAdUnitId);
    // Flipped after the call, so the flag tells the next toggle which way to go.
    isMRecShowing = !isMRecShowing;
}

void MediationAds::ShowMediationDebugger() {
    if (sdk_)
        sdk_->ShowMediationDebugger();
}

}  // namespace frimble
