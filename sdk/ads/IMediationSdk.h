// The advert mediation service the game's advert adapter talks to: an SDK key and initialisation,
// then per unit id the loading, readiness and showing of interstitial and rewarded adverts, a
// banner and a medium rectangle. Everything it reports goes to one listener and always arrives on
// the main thread, in a later frame than the call that caused it.
#pragma once

#include <string>

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner, MRec };

// Why a load or a show failed, in the service's own words.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code " + std::to_string(code) + ": " + message; }
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class AdViewPosition { TopCenter, Centered, BottomCenter };

struct AdColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// What the service reports. Every method has an empty default, so a listener overrides only what it
// wants. A null error means the service gave no reason.
class IMediationListener {
public:
    virtual ~IMediationListener() = default;

    virtual void OnSdkInitialized() {}
    virtual void OnAdLoaded(AdKind kind, const std::string& unitId) { (void)kind, (void)unitId; }
    virtual void OnAdLoadFailed(AdKind kind, const std::string& unitId, const AdError* error) {
        (void)kind, (void)unitId, (void)error;
    }
    virtual void OnAdDisplayed(AdKind kind, const std::string& unitId) { (void)kind, (void)unitId; }
    virtual void OnAdDisplayFailed(AdKind kind, const std::string& unitId, const AdError* error) {
        (void)kind, (void)unitId, (void)error;
    }
    virtual void OnAdClicked(AdKind kind, const std::string& unitId) { (void)kind, (void)unitId; }
    virtual void OnAdHidden(AdKind kind, const std::string& unitId) { (void)kind, (void)unitId; }
    virtual void OnAdReceivedReward(const std::string& unitId, const AdReward& reward) {
        (void)unitId, (void)reward;
    }
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    // The one listener; null stops the reports. The listener must outlive the service or be
    // replaced before it goes.
    virtual void SetListener(IMediationListener* listener) = 0;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Reports OnSdkInitialized once it is ready; a second call does nothing.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    // A banner exists once created; showing one that does not exist does nothing.
    virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, AdColor color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;

    virtual void CreateMRec(const std::string& unitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;

    // The mediation debugger view: the network's state and each advert unit's, for developers.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace sdk
