// Drives the camera it sits with from the live virtual camera: each LateUpdate it takes that
// camera's pose and lens, and when the live camera changes it blends position, rotation and field
// of view from the previous view over `defaultBlendTime` seconds of game time (0 cuts).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class VirtualCamera;

enum class CameraBlendStyle : uint8_t { Cut, Linear, EaseInOut };

class CameraBrain final : public Behaviour {
public:
    // After every other LateUpdate, so that the targets have moved for the frame.
    static constexpr int kUpdateOrder = 1000;

    CameraBrain() { SetFrameMessages(kLateUpdate); }
    int UpdateOrder() const override { return kUpdateOrder; }

    // Read at the moment a switch is seen; rewriting it later does not change a running blend.
    float defaultBlendTime = 2.0f;
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
    void set_defaultBlendTime(float seconds) { defaultBlendTime = seconds < 0 ? 0 : seconds; }

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }

    void LateUpdate() override;
    // One step of the brain: pick the live camera, advance the blend by `deltaSeconds`, write the
    // camera.
    void ManualUpdate(float deltaSeconds);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;
    };
    static Pose PoseOf(const VirtualCamera& camera);
    float BlendWeight(float t) const;

    WeakRef<VirtualCamera> live_;
    WeakRef<Camera> camera_;
    Pose output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    WeakRef<VirtualCamera> from_;  // the outgoing camera, followed live while it stays enabled
    Pose fromPose_;                // its last pose, or the frozen view a blend was cut short at
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
};

}  // namespace engine
