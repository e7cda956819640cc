// A rigid body: makes its object and the colliders under it move under the physics step. A
// dynamic body moves by its velocity (and gravity); a kinematic one stays where its transform
// is put. Writing the transform of either teleports it. Only linear motion is simulated.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

// Axes the integration leaves alone. Rotation is never integrated; its flags are kept for data
// that sets them.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
public:
    // World-space units per second.
    const Vector3& velocity() const { return velocity_; }
    void set_velocity(const Vector3& v) { velocity_ = v; }
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value) { useGravity_ = value; }
    uint32_t constraints() const { return constraints_; }
    void set_constraints(uint32_t value) { constraints_ = value; }
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void set_freezeRotation(bool value) {
        constraints_ = value ? (constraints_ | kFreezeRotation) : (constraints_ & ~uint32_t{kFreezeRotation});
    }

protected:
    void OnAttachedToObject() override;
    void RefreshState(bool destroying) override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    Vector3 velocity_;
    uint32_t constraints_ = kConstraintsNone;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool removed_ = false;
};

}  // namespace engine
