/*
 * On opening, one parent's icons are sent flying and a timer is started that ends the form. Both
 * run as separate tasks holding weak references and a token from `cts`, which closing cancels. The
 * pooled `data` is owned by the form while the pointer is set: whichever of `OnClose` and
 * `ReleaseLater` comes first releases it and clears the pointer.
 */
#include "game/ui/EffectCoinForm.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "game/shell/ui/EffectCoinFormData.h"

namespace frimble {

void EffectCoinForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    data = userData.As<EffectCoinFormData>();
    if (!data) {
        framework::Log::Error("Effect coin form data is invalid.");
        Close(true);
        return;
    }
    // A fresh source for this opening, so its tasks do not receive a token that an earlier
    // `OnClose` has cancelled.
    cts = engine::CancellationTokenSource();
    // `type` counts from 1: type 2 shows the parent at index 1 and hides the rest.
    for (size_t i = 0; i < coinParentGroup.size(); ++i)
        if (engine::Transform* parent = coinParentGroup[i].Get())
            parent->gameObject().SetActive(static_cast<int>(i) + 1 == data->type);
    // Type 0 wraps to a huge index here, which is harmless because the next line tests `type`
    // before `kind` is used.
    const size_t kind = static_cast<size_t>(data->type - 1);
    if (data->type >= 1 && kind < coinParentGroup.size()) {
        if (engine::Transform* parent = coinParentGroup[kind].Get()) {
            for (int n = 0; n < parent->childCount(); ++n) {
                engine::Transform* icon = parent->GetChild(n);
                // A `count` above the number of children flies just the children there are; icons
                // past `count` are hidden.
                if (n < data->count)
                    Fly(icon, data->startPoint, data->endPoint, cts.Token()).Forget();
                else
                    icon->gameObject().SetActive(false);
            }
        }
    }
    ReleaseLater(this, data, cts.Token()).Forget();
}

void EffectCoinForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    // A form closed before its two seconds are up still gives its data back.
    if (data)
        framework::ReferencePool::Release(data);
    data = nullptr;
    BaseForm::OnClose(isShutdown, userData);
}

engine::Task<void> EffectCoinForm::ReleaseLater(engine::WeakRef<EffectCoinForm> self,
                                                EffectCoinFormData* data, engine::CancellationToken token) {
    co_await engine::Delay(2000, token);
    // After `OnClose` the pointer is null or belongs to a later opening, so a mismatch means this
    // data has already been given back.
    if (!self || self->data != data)
        co_return;
    framework::ReferencePool::Release(data);
    // Cleared before `Close`, so that `OnClose` does not release the same object a second time.
    self->data = nullptr;
    self->Close();
}

engine::Task<void> EffectCoinForm::Fly(engine::WeakRef<engine::Transform> icon, engine::Vector3 start,
                                       engine::Vector3 end, engine::CancellationToken token) {
    if (!icon)
        co_return;
    icon->set_position(start);
    icon->gameObject().SetActive(true);
    co_await engine::DelaySeconds(engine::Random::Range(0.0f, 0.5f), token);
    if (!icon)
        co_return;
    const float a = static_cast<float>(engine::Random::Range(-20, 20));
    const float b = static_cast<float>(engine::Random::Range(-20, 20));
    engine::DoLocalMove(*icon, icon->localPosition() + engine::Vector3{a, b, 0}, 0.1f);
    co_await engine::DelaySeconds(engine::Random::Range(0.1f, 0.15f), token);
    if (!icon)
        co_return;
    const float d = engine::Random::Range(0.3f, 0.5f);
    engine::DoMove(*icon, end, d);
    // The two waits add up to d + 0.1 s: with d = 0.4 they are 0.2 s and 0.3 s, so the icon is
    // hidden 0.1 s after its 0.4 s flight should end.
    co_await engine::DelaySeconds(d - 0.2f, token);
    co_await engine::DelaySeconds(0.3f, token);
    if (icon)
        icon->gameObject().SetActive(false);
}

}  // namespace frimble
