// The advert adapter as the facade sees it: rewarded adverts, interstitials, the banner and the
// consent form, each an interface that the facade binds to the first component implementing it.
#pragma once

#include "game/services/AdTypes.h"

namespace frimble {

// One request gets one answer at most: in MediationAds either answer method clears the pending
// callback before calling it, and an empty callback makes both do nothing.
class IAdsReward {
public:
    virtual ~IAdsReward() = default;
    virtual bool RewardAdReady() const = 0;
    // The callback is taken by value because the answer comes later, once the advert has been
    // shown; check RewardAdReady first, since MediationAds shows nothing when no advert is ready.
    virtual void PlayRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) = 0;
    virtual void PlayRewardAdSuccess(const AdsEventInfo& eventInfo, const CallbackRewardAd& callback) = 0;
    // MediationAds answers AdState::CloseEarly here, against AdState::PlayComplete on success.
    virtual void PlayRewardAdFailed(const AdsEventInfo& eventInfo, const CallbackRewardAd& callback) = 0;
    virtual void PublishOpenRewardAdStartEvent(const AdsEventInfo& eventInfo) = 0;
    virtual void PublishOpenRewardAdSuccessEvent(const AdsEventInfo& eventInfo) = 0;
};

class IAdsInterstitial {
public:
    virtual ~IAdsInterstitial() = default;
    virtual bool InterstitialAdReady() const = 0;
    virtual void PlayInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback) = 0;
    virtual void PlayInterstitialAdSuccess(const AdsEventInfo& eventInfo,
                                           const CallbackInterstitialAd& callback) = 0;
    // MediationAds answers AdState::LoadFailed here and leaves the interstitial clock running,
    // whereas a failed rewarded advert sets it back to 0.
    virtual void PlayInterstitialAdFailed(const AdsEventInfo& eventInfo,
                                          const CallbackInterstitialAd& callback) = 0;
    virtual void PublishInterstitialAdStartEvent(const AdsEventInfo& eventInfo) = 0;
    virtual void PublishInterstitialAdSuccessEvent(const AdsEventInfo& eventInfo) = 0;
};

class IAdsBanner {
public:
    virtual ~IAdsBanner() = default;
    virtual void FirstShowBanner() = 0;
    virtual void DestroyBanner() = 0;
};

class IAdsGDPR {
public:
    virtual ~IAdsGDPR() = default;
    virtual bool IsShowGdprButton() const = 0;
    virtual void ShowGdprForm() = 0;
};

}  // namespace frimble
