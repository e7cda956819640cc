/*
 * Puts a transform back to neutral, either relative to its parent or in the world.
 */
#include "game/shell/extensions/TransformExtension.h"

#include "engine/scene/Transform.h"

namespace frimble::TransformExtension {

void ResetToLocal(engine::Transform& transform) {
    transform.set_localPosition(engine::Vector3::Zero());
    transform.set_localRotation(engine::Quaternion::Identity());
    transform.set_localScale(engine::Vector3::One());
}

void ResetToWorld(engine::Transform& transform) {
    transform.SetPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    // Scale is reset locally here too, so a scaled parent still affects the size in the world.
    transform.set_localScale(engine::Vector3::One());
}

}  // namespace frimble::TransformExtension
