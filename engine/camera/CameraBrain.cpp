/*
 * Each step asks the world's registry for the live virtual camera, has it compute its pose, mixes
 * that pose with the outgoing view while a blend runs, and writes the result to this object's
 * transform and Camera. A change of live camera only sets up the blend; the mixing follows in the
 * same step, so the first blended frame has already advanced by that step's time. The last output
 * is kept as the starting point for the next switch.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"

namespace engine {

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    return {camera.statePosition(), camera.stateRotation(), camera.fieldOfView};
}

float CameraBrain::BlendWeight(float t) const {
    t = Mathf::Clamp01(t);
    switch (blendStyle) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return t;
        // Has zero slope at both ends, so the motion starts and stops softly: t = 0.25 gives
        // 0.0625 * 2.5 = 0.156.
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

void CameraBrain::LateUpdate() {
    ManualUpdate(world().time().deltaTime);
}

void CameraBrain::ManualUpdate(float deltaSeconds) {
    auto* registry = world().FindService<VirtualCameraRegistry>();
    VirtualCamera* best = registry ? registry->Live() : nullptr;
    if (!best)
        return;  // nothing live: the camera keeps its last view

    if (best != live_.Get()) {
        // Before the first output there is no view to blend from, so the first live camera cuts
        // in.
        const bool blend = hasOutput_ && defaultBlendTime > 0.0f && blendStyle != CameraBlendStyle::Cut;
        if (blend) {
            // Mid-blend switches start from the view on screen, frozen; otherwise the outgoing
            // camera keeps moving under the blend.
            from_ = blending_ ? WeakRef<VirtualCamera>() : live_;
            // Remains the start pose if the outgoing camera is gone or disabled, as the refresh
            // below is then skipped.
            fromPose_ = output_;
            blendElapsed_ = 0;
            blendDuration_ = defaultBlendTime;
        }
        blending_ = blend;
        live_ = WeakRef<VirtualCamera>(best);
    }

    best->UpdateState();
    Pose pose = PoseOf(*best);
    if (blending_) {
        if (VirtualCamera* from = from_.Get(); from && from->isActiveAndEnabled()) {
            from->UpdateState();
            fromPose_ = PoseOf(*from);
        }
        blendElapsed_ += deltaSeconds;
        // The duration cannot be zero here: a blend starts only with a positive time.
        const float w = BlendWeight(blendElapsed_ / blendDuration_);
        // The last step leaves the live pose unmixed, so the blend lands exactly on it.
        if (blendElapsed_ >= blendDuration_ - 1e-6f) {
            blending_ = false;
            from_.Reset();
        } else {
            pose.position = Vector3::LerpUnclamped(fromPose_.position, pose.position, w);
            pose.rotation = Quaternion::Slerp(fromPose_.rotation, pose.rotation, w);
            pose.fieldOfView = Mathf::LerpUnclamped(fromPose_.fieldOfView, pose.fieldOfView, w);
        }
    }

    transform().SetPositionAndRotation(pose.position, pose.rotation);
    Camera* camera = camera_.Get();
    if (!camera) {
        camera = gameObject().GetComponent<Camera>();
        camera_ = WeakRef<Camera>(camera);
    }
    if (camera)
        camera->fieldOfView = pose.fieldOfView;
    output_ = pose;
    hasOutput_ = true;
}

}  // namespace engine
