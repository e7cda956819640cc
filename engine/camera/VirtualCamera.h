// A virtual camera: a pose the real camera can take, following a target at an offset and aiming at
// another, with its own lens field of view. The camera brain makes the most recently activated
// one (at the highest priority) live.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera final : public Behaviour {
public:
    VirtualCamera() { SetFrameMessages(0); }

    // The position followed, plus `followOffset` in world axes; none leaves the camera where its
    // transform puts it.
    WeakRef<Transform> follow;
    // The point aimed at; none keeps the transform's rotation.
    WeakRef<Transform> lookAt;
    Vector3 followOffset;
    // Added to the aimed-at position, in world axes: frames the target off the centre of the view.
    Vector3 lookAtOffset;
    float fieldOfView = 60.0f;  // vertical, degrees
    int priority = 10;

    void set_follow(Transform* t) { follow = WeakRef<Transform>(t); }
    void set_lookAt(Transform* t) { lookAt = WeakRef<Transform>(t); }

    // Computes this frame's pose from the targets and moves the camera's own transform there.
    void UpdateState();
    const Vector3& statePosition() const { return statePosition_; }
    const Quaternion& stateRotation() const { return stateRotation_; }

    // Grows each time a virtual camera of the world is enabled: the latest is the largest.
    uint64_t activationSequence() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 statePosition_;
    Quaternion stateRotation_;
    uint64_t activation_ = 0;
};

}  // namespace engine
