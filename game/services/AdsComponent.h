// The advert facade every screen asks for adverts: it owns the interstitial rule (level 2 on, and
// more than 20 s since launch or since the last advert ended), forwards interstitial and rewarded
// requests to the advert adapter on one of its child objects, sends the two analytics events that
// mark a request reaching the advert logic, counts the seconds since the last advert on a worker
// thread, polls once a second of game time whether a rewarded advert is ready, and starts the
// banner 2 s of game time after Initialize.
#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "framework/base/FrameworkComponent.h"
#include "game/services/AdTypes.h"
#include "game/services/AdsInterfaces.h"
#include "game/services/InterstitialFlowClock.h"

namespace frimble {

class AdsComponent : public framework::FrameworkComponent {
public:
    static constexpr float interstitialCd = 20.0f;
    static constexpr float kFirstBannerDelaySeconds = 2.0f;
    static constexpr int kReadinessPollMilliseconds = 1000;

    // Scene values. With isRemoveAds no interstitial is shown, the banner does not start and the
    // flow time does not count (rewarded adverts still work). With forceDeleteAds Initialize does
    // nothing, and every request finds no adapter.
    bool isRemoveAds = false;
    bool forceDeleteAds = false;

    AdsComponent();

    // Once, at launch (later calls do nothing): activates the child objects, binds the adapter, starts the
    // banner, the flow time worker and the readiness poll.
    void Initialize();
    bool initialized() const { return initialized_; }

    // The result always comes through `callback`: LoadFailed at once when nothing is ready.
    void OpenRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback);
    // Refused silently (no event, no callback) by isRemoveAds or the rule; LoadFailed at once when
    // the rule passes and nothing is ready.
    void OpenInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback);
    bool JudgeCouldPlayInterstitial() const;
    // The adapter's call when an advert ends.
    void ZeroInterstitialFlowTime() { flowClock_->Zero(); }
    float InterstitialFlowTime() const { return flowClock_->Seconds(); }
    // The counter the worker adds to; tests and the debug panel may move it on.
    InterstitialFlowClock& flowClock() { return *flowClock_; }

    // The rewarded readiness seen by the last poll; false before the first.
    bool IsAdsReady() const { return isAdsReady_; }

    void FirstShowBanner();
    // The consent form, through a consent adapter when one is bound (none is yet).
    bool ShowGdprButton() const;
    void OpenGdpr();

    // Where the shown level comes from; the composition root hands in the level component's. Level 1
    // without one.
    void SetLevelSource(std::function<int()> showPlayerLevel) {
        showPlayerLevel_ = std::move(showPlayerLevel);
    }
    int ShowPlayerLevel() const { return showPlayerLevel_ ? showPlayerLevel_() : 1; }

    // The bound adapter parts; null before Initialize, with forceDeleteAds, or once their component
    // is gone.
    IAdsReward* adsReward() const { return adsReward_.Get(); }
    IAdsInterstitial* adsInterstitial() const { return adsInterstitial_.Get(); }
    IAdsBanner* adsBanner() const { return adsBanner_.Get(); }

private:
    template <class T>
    struct Bound {
        engine::WeakRef<engine::Component> life;
        T* part = nullptr;
        T* Get() const { return life ? part : nullptr; }
    };
    template <class T>
    void Bind(Bound<T>& bound);

    static engine::Task<void> ReadinessPoll(engine::WeakRef<AdsComponent> self,
                                            engine::CancellationToken token);

    Bound<IAdsReward> adsReward_;
    Bound<IAdsInterstitial> adsInterstitial_;
    Bound<IAdsBanner> adsBanner_;
    Bound<IAdsGDPR> adsGdpr_;  // nothing binds it
    engine::CancellationTokenSource cts_;
    std::shared_ptr<InterstitialFlowClock> flowClock_;
    std::function<int()> showPlayerLevel_;
    bool isAdsReady_ = false;
    bool initialized_ = false;
};

}  // namespace frimble
