// Rotation helpers on two scene transforms: the directions of a set of Euler angles, and the Euler
// angles or rotation that faces a direction, worked out by turning `rotateObj`.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ToolsComponent : public framework::FrameworkComponent {
public:
    ToolsComponent() { SetFrameMessages(0); }

    // Set in the scene.
    engine::WeakRef<engine::Transform> rotateObj;
    engine::WeakRef<engine::Transform> nullParent;

    // Each turns rotateObj (world space) and reads it back; without it they answer zero (forward
    // and up) or identity.
    engine::Vector3 GetAngleForward(const engine::Vector3& angle);
    engine::Vector3 GetAngleUp(const engine::Vector3& angle);
    engine::Vector3 GetEulerAngleThroughForward(const engine::Vector3& forward);
    engine::Quaternion GetQuaternionThroughForward(const engine::Vector3& forward);

    engine::Transform* GetRotateObj() const { return rotateObj.Get(); }
    engine::Transform* GetNullParent() const { return nullParent.Get(); }
};

}  // namespace frimble
