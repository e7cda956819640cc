// Transform resets, used on entities right after they are attached to a parent.
#pragma once

namespace engine {
class Transform;
}

namespace frimble::TransformExtension {

// Local position zero, local rotation identity, local scale one.
void ResetToLocal(engine::Transform& transform);
// World position zero, world rotation identity, local scale one.
void ResetToWorld(engine::Transform& transform);

}  // namespace frimble::TransformExtension
