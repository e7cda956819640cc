/*
 * Polls the facade in Update and switches three parts of the button between two views, while a
 * separate task turns the spinner from activation to deactivation.
 */
#include "game/services/AdsLoadingState.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/services/AdsComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {

void SetShown(const engine::WeakRef<engine::Transform>& part, bool shown) {
    if (engine::Transform* t = part.Get())
        t->gameObject().SetActive(shown);
}

}  // namespace

void AdsLoadingState::OnEnable() {
    // A cancelled source stays cancelled, so each activation needs a new one before Spin takes its
    // token.
    cts_ = engine::CancellationTokenSource();
    engine::Forget(Spin(this, cts_.Token()));
    // Set directly, not through SetIsLoadSuccess, which would skip the refresh when the value is
    // already false.
    isLoadSuccess_ = false;
    Refresh();
}

void AdsLoadingState::Update() {
    // A missing facade counts as not ready.
    const AdsComponent* ads = GameEntry::Ads.Get();
    SetIsLoadSuccess(ads && ads->IsAdsReady());
}

void AdsLoadingState::OnDisable() {
    cts_.Cancel();
}

void AdsLoadingState::SetIsLoadSuccess(bool value) {
    if (value == isLoadSuccess_)
        return;
    isLoadSuccess_ = value;
    Refresh();
}

void AdsLoadingState::Refresh() {
    SetShown(mask, !isLoadSuccess_);
    SetShown(loading, !isLoadSuccess_);
    SetShown(loadSuccess, isLoadSuccess_);
}

engine::Task<void> AdsLoadingState::Spin(engine::WeakRef<AdsLoadingState> self,
                                         engine::CancellationToken token) {
    // The component may be destroyed during the delay, so the weak reference is tested before each
    // turn.
    while (self && !token.IsCancellationRequested()) {
        if (engine::Transform* spinner = self->loading.Get())
            engine::DoLocalRotateBy(*spinner, {0, 0, -360}, kTurnSeconds, engine::Ease::Linear);
        co_await engine::Delay(1000, token);
    }
}

}  // namespace frimble
