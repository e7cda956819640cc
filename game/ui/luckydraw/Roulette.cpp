/*
 * Turns the wheel frame by frame and works out which segment an angle belongs to. RotateTask
 * changes nothing but rotateSpeed, and Update applies that speed to the transform, so the two meet
 * in this one field. Speeds are degrees per frame, not per second, so the frame rate sets how long
 * a spin lasts.
 */
#include "game/ui/luckydraw/Roulette.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/Random.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

int Roulette::SegmentOf(float rotateZ) {
    // The quotient, corrected against the borders as they are multiplied out, so that an angle on
    // a border always starts the segment after it whatever the division rounds to.
    int segment = static_cast<int>(rotateZ / kSegmentAngle);
    if (segment > 0 && rotateZ < static_cast<float>(segment) * kSegmentAngle)
        --segment;
    else if (rotateZ >= static_cast<float>(segment + 1) * kSegmentAngle)
        ++segment;
    return segment;
}

void Roulette::Start() {
    cachedTrans = &transform();
    curRotateAngle = 0;
}

void Roulette::Update() {
    engine::Transform* wheel = cachedTrans.Get();
    if (!wheel)
        return;
    if (rotateSpeed != 0)
        wheel->Rotate({0, 0, rotateSpeed});
    curRotateAngle += rotateSpeed;
    if (curRotateAngle > kSegmentAngle) {
        // The sum restarts from 0 and drops the excess: at 25 degrees a frame it runs 25, 50, 75,
        // so a tick sounds on every third frame.
        curRotateAngle = 0;
        if (framework::SoundComponent* sound = GameEntry::Sound.Get())
            SoundExtension::PlaySound(*sound, kTickSound);
    }
}

float Roulette::GetRotateZ() const {
    const engine::Transform* wheel = cachedTrans.Get();
    // Before Start has run there is no cached transform, so the angle comes from the component's
    // own.
    return wheel ? wheel->localEulerAngles().z : transform().localEulerAngles().z;
}

void Roulette::Play(std::function<void()> endAction) {
    RotateTask(this, std::move(endAction)).Forget();
}

// Speeding up gives 50 × 0.5 = 25 degrees a frame, and slowing down takes off 100 × 0.25 = 25, so
// changed constants must keep these products equal. Overlapping spins would add up in the same
// rotateSpeed.
engine::Task<void> Roulette::RotateTask(engine::WeakRef<Roulette> self, std::function<void()> endAction) {
    for (int i = 0; i < kSpeedUpFrames && self; ++i) {
        self->rotateSpeed += kSpeedUpStep;
        co_await engine::NextFrame();
    }
    co_await engine::DelayFrame(engine::Random::Range(kMinHoldFrames, kMaxHoldFramesExclusive));
    for (int i = 0; i < kSlowDownFrames && self; ++i) {
        self->rotateSpeed -= kSlowDownStep;
        co_await engine::NextFrame();
    }
    if (!self)
        co_return;
    // The speed is cleared before the callback, which reads the resting angle.
    self->rotateSpeed = 0;
    if (endAction)
        endAction();
}

}  // namespace frimble
