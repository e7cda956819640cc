#include "game/run/road/TrapHole.h"

#include "engine/async/Async.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

void TrapHole::Awake() {
    cachedTransform = &transform();
    oldScale = transform().localScale();
}

void TrapHole::OnTriggerEnter(engine::Collider& other) {
    // The frimble that falls in does the falling; the hole has nothing to do with what it meets.
    (void)other.gameObject().GetComponent<EntityOutput>();
}

void TrapHole::OnDestroy() {
    if (cts)
        cts->Cancel();
}

engine::Task<void> TrapHole::Breath() {
    if (!cts) {
        framework::Log::Warning("The hole can not breathe: its cancellation source was not created.");
        co_return;
    }
    // Nothing of `this` is touched after the first wait but through `self`.
    engine::WeakRef<TrapHole> self(this);
    engine::CancellationToken token = cts->Token();
    while (self && !token.IsCancellationRequested()) {
        if (engine::Transform* t = self->cachedTransform.Get())
            t->set_localScale(engine::Random::value() > 0.5f ? self->oldScale : engine::Vector3::Zero());
        co_await engine::Delay(kBreathMilliseconds, token);
    }
}

}  // namespace frimble
