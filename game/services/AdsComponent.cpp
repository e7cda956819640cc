/*
 * Checks advert requests against the clock and level, then passes them to adapter parts found
 * among the children. Initialize has to come first: it binds those parts and starts the worker,
 * the poll and the banner delay. The worker shares ownership of the clock, while the poll holds
 * the component weakly and so does not keep it alive.
 */
#include "game/services/AdsComponent.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

AdsComponent::AdsComponent() : flowClock_(std::make_shared<InterstitialFlowClock>()) {
    SetFrameMessages(0);
}

template <class T>
void AdsComponent::Bind(Bound<T>& bound) {
    T* part = gameObject().GetComponentInChildren<T>();
    bound.part = part;
    // The interface pointer cannot tell whether its object still exists, so the same object is
    // also held as a weak component reference, which Bound::Get tests first. If nothing is found
    // both stay null.
    bound.life = dynamic_cast<engine::Component*>(part);
}

void AdsComponent::Initialize() {
    if (forceDeleteAds || initialized_)
        return;
    initialized_ = true;
    // Copied first, because activating a child runs its code, which could change the child list
    // during the loop.
    std::vector<engine::GameObject*> children;
    for (const auto& child : gameObject().children())
        children.push_back(child.get());
    for (engine::GameObject* child : children)
        child->SetActive(true);
    Bind(adsReward_);
    Bind(adsInterstitial_);
    Bind(adsBanner_);
    FirstShowBanner();
    // The clock keeps its own copy of the flag, set before the worker starts counting.
    flowClock_->set_removeAds(isRemoveAds);
    engine::Forget(RunFlowTimeWorker(flowClock_));
    engine::Forget(ReadinessPoll(this, cts_.Token()));
}

bool AdsComponent::JudgeCouldPlayInterstitial() const {
    // Both limits are strict: at exactly 20 s the answer is still no, at 20.1 s it is yes from
    // level 2, and level 1 is refused however long the wait.
    return flowClock_->Seconds() > interstitialCd && ShowPlayerLevel() > 1;
}

void AdsComponent::OpenInterstitialAd(const AdsEventInfo& eventInfo, CallbackInterstitialAd callback) {
    if (isRemoveAds || !JudgeCouldPlayInterstitial())
        return;
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("插屏广告逻辑调用", SDKComponent::LevelParameters(ShowPlayerLevel()));
    IAdsInterstitial* interstitial = adsInterstitial();
    if (interstitial && interstitial->InterstitialAdReady())
        interstitial->PlayInterstitialAd(eventInfo, std::move(callback));
    else if (callback)
        callback(AdState::LoadFailed);
}

void AdsComponent::OpenRewardAd(const AdsEventInfo& eventInfo, CallbackRewardAd callback) {
    IAdsReward* reward = adsReward();
    if (reward && reward->RewardAdReady()) {
        // Sent only when an advert is ready, unlike the interstitial event, which goes out before
        // the readiness check and so also precedes a LoadFailed.
        if (SDKComponent* sdk = GameEntry::SDK.Get())
            sdk->MissionCustom("激励广告逻辑调用", SDKComponent::LevelParameters(ShowPlayerLevel()));
        reward->PlayRewardAd(eventInfo, std::move(callback));
    } else if (callback) {
        callback(AdState::LoadFailed);
    }
}

engine::Task<void> AdsComponent::ReadinessPoll(engine::WeakRef<AdsComponent> self,
                                               engine::CancellationToken token) {
    // The component may be destroyed during the delay, so the reference is tested again before
    // each pass.
    while (self) {
        IAdsReward* reward = self->adsReward();
        self->isAdsReady_ = reward && reward->RewardAdReady();
        co_await engine::Delay(kReadinessPollMilliseconds, token);
    }
}

void AdsComponent::FirstShowBanner() {
    if (isRemoveAds)
        return;
    // The component is passed as an argument because a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda. The banner is fetched after the
    // wait, as it may have gone by then.
    StartRoutine([](AdsComponent* self) -> engine::Routine {
        co_yield engine::WaitForSeconds{kFirstBannerDelaySeconds};
        if (IAdsBanner* banner = self->adsBanner())
            banner->FirstShowBanner();
    }(this));
}

bool AdsComponent::ShowGdprButton() const {
    IAdsGDPR* gdpr = adsGdpr_.Get();
    return gdpr && gdpr->IsShowGdprButton();
}

void AdsComponent::OpenGdpr() {
    if (IAdsGDPR* gdpr = adsGdpr_.Get())
        gdpr->ShowGdprForm();
}

}  // namespace frimble
