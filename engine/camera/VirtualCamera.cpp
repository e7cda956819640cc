/*
 * Enabling enters the camera in its world's registry and disabling takes it out, while UpdateState
 * turns the targets into a pose.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/loop/World.h"

namespace engine {

void VirtualCamera::OnEnable() {
    activation_ = world().Service<VirtualCameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* registry = world().FindService<VirtualCameraRegistry>())
        registry->Remove(*this);
}

void VirtualCamera::UpdateState() {
    Transform& t = transform();
    Vector3 position = t.position();
    if (Transform* target = follow.Get()) {
        position = target->position() + followOffset;
        t.set_position(position);
    }
    Quaternion rotation = t.rotation();
    if (Transform* target = lookAt.Get()) {
        // Measured from the position just followed to, so the follow step has to come first.
        const Vector3 direction = target->position() + lookAtOffset - position;
        // A target within 1e-5 units gives no usable direction, so the rotation stays.
        if (direction.SqrMagnitude() > 1e-10f) {
            rotation = Quaternion::LookRotation(direction, Vector3::Up());
            t.set_rotation(rotation);
        }
    }
    statePosition_ = position;
    stateRotation_ = rotation;
}

}  // namespace engine
