/*
 * Runs a coin popup's life as one coroutine: a show starts it with a fresh token, a hide cancels
 * that token, and otherwise the coroutine hides the popup itself about two seconds later. The text
 * is looked up again through a weak reference after each wait, as it may be gone by then.
 */
#include "game/run/entities/RewardCoinEffect.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/WorldText.h"

namespace frimble {

namespace {

// Searches depth first, the object itself before its children; null when there is no text at all.
engine::WorldText* FindWorldText(engine::GameObject& object) {
    if (auto* text = object.GetComponent<engine::WorldText>())
        return text;
    for (const auto& child : object.children())
        if (auto* text = FindWorldText(*child))
            return text;
    return nullptr;
}

constexpr float kRise = 0.5f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kFadeSeconds = 1.0f;

}  // namespace

void RewardCoinEffect::OnShow(const framework::ObjectRef& userData) {
    Effect::OnShow(userData);
    coinData = userData.As<RewardCoinEffectData>();
    // A pooled popup is shown again and again: each show has its own source.
    cts = engine::CancellationTokenSource();
    Play(cts.Token()).Forget();
}

void RewardCoinEffect::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    Effect::OnHide(isShutdown, userData);
}

engine::Task<void> RewardCoinEffect::Play(engine::CancellationToken token) {
    const RewardCoinEffectData* d = coinData.Get();
    if (!d)
        co_return;
    engine::WeakRef<engine::WorldText> text = FindWorldText(gameObject());
    if (auto* t = text.Get()) {
        t->text = d->Text();
        // Stops tweens still running on the text, so an old fade can't pull down the alpha set
        // below.
        engine::DoKill(*t);
    }
    co_await engine::NextFrame(token);
    engine::Transform& transform = CachedTransform();
    if (auto* t = text.Get())
        t->set_alpha(1.0f);
    engine::DoMove(transform, transform.position() + engine::Vector3{0, kRise, 0}, kRiseSeconds);
    co_await engine::Delay(500, token);
    if (auto* t = text.Get())
        engine::DoFloat(
            *t, [](const engine::WorldText& w) { return w.alpha(); },
            [](engine::WorldText& w, float a) { w.set_alpha(a); }, 0.0f, kFadeSeconds);
    // The fade began half a second in and lasts one, so the popup goes about half a second after
    // it has turned clear.
    co_await engine::Delay(1500, token);
    HideSelf();
}

}  // namespace frimble
