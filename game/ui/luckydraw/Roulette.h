// The prize wheel of the lucky draw: seven equal segments turning about the wheel's local z axis.
// Every frame it turns by its speed in degrees and ticks once per segment passed; a spin speeds
// up over 50 frames, holds full speed for a random 30 to 149 frames (drawn from the engine's seeded
// source, so a headless spin is reproducible) and slows down over 100 frames, then reports its end.
// The wheel keeps its angle between spins.
#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace frimble {

class Roulette final : public engine::Behaviour {
public:
    static constexpr int kSegmentCount = 7;
    static constexpr float kSegmentAngle = 360.0f / kSegmentCount;
    static constexpr int kTickSound = 8;
    static constexpr int kSpeedUpFrames = 50;
    static constexpr float kSpeedUpStep = 0.5f;
    static constexpr int kMinHoldFrames = 30;
    static constexpr int kMaxHoldFramesExclusive = 150;
    static constexpr int kSlowDownFrames = 100;
    static constexpr float kSlowDownStep = 0.25f;

    Roulette() { SetFrameMessages(kUpdate); }

    // The segment under the pointer at a wheel angle in degrees from 0 up to 360: segment k covers
    // k × 360 / 7 up to (k + 1) × 360 / 7.
    static int SegmentOf(float rotateZ);

    // Starts a spin without waiting for it; `endAction` is called once the wheel stands still. A
    // spin runs to its end once started, also when the wheel is switched off.
    void Play(std::function<void()> endAction);
    // The wheel's z angle in degrees, from 0 up to 360.
    float GetRotateZ() const;
    float RotateSpeed() const { return rotateSpeed; }

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Task<void> RotateTask(engine::WeakRef<Roulette> self, std::function<void()> endAction);

    engine::WeakRef<engine::Transform> cachedTrans;
    float rotateSpeed = 0;
    float curRotateAngle = 0;
};

}  // namespace frimble
