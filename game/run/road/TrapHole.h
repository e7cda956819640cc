// A hole in the road. What it does to a frimble is the frimble's own business (its contact dispatch
// reads the hole's tag); the hole itself only knows how to flicker in and out (Breath).
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class TrapHole final : public engine::Behaviour {
public:
    static constexpr int kBreathMilliseconds = 200;

    TrapHole() { SetFrameMessages(0); }

    // Shows the hole at its own size or not at all, at random every 200 ms, until `cts` is
    // cancelled. Whoever starts it creates `cts` first (without one it warns and does nothing) and
    // cancels it when the hole goes.
    engine::Task<void> Breath();

    engine::Vector3 oldScale = engine::Vector3::One();
    engine::WeakRef<engine::Transform> cachedTransform;
    std::shared_ptr<engine::CancellationTokenSource> cts;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
};

}  // namespace frimble
