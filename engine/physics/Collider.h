// Colliders: the shapes the physics world tests for contacts. A collider takes part while it is
// enabled on an active object; it belongs to the rigid body on its own object or on the nearest
// ancestor (several colliders under one body make a compound body).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Broadphase;
class GameObject;
class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    Collider();

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);
    // Local offset of the shape from the object's origin.
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& value);

    // The rigid body this collider moves with: on its own object or the nearest ancestor. The
    // answer is kept until a body of this world comes or goes or the objects up from this one
    // are no longer those it was found through.
    Rigidbody* attachedRigidbody() const;

    // The shape and its bounds in world space, as the transform places them now.
    WorldShape worldShape() const;
    Aabb bounds() const { return BoundsOf(worldShape()); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const = 0;
    // Subclasses call this when a shape parameter changes, so the cached world shape is redone.
    void ShapeChanged();
    void OnAttachedToObject() override;

private:
    friend class PhysicsWorld;
    friend class Broadphase;
    // Walks up from this object; `chain`, when given, gets the objects passed below the body.
    Rigidbody* FindAttachedRigidbody(std::vector<const GameObject*>* chain) const;
    // Whether the objects up from this one are still those the kept answer was found through.
    bool SameChain() const;

    PhysicsWorld* physics_ = nullptr;
    // attachedRigidbody() as last found, with the hierarchy and body versions it was found at.
    mutable WeakRef<Rigidbody> cachedBody_;
    mutable std::vector<const GameObject*> cachedChain_;  // the objects walked below the body
    mutable uint64_t cachedHierarchy_ = 0;
    mutable uint64_t cachedBodies_ = 0;
    mutable bool bodyCached_ = false;
    int proxy_ = -1;           // slot in the broadphase while enabled, else -1
    uint32_t sequence_ = 0;    // creation order: the order in which contacts are delivered
    uint32_t generation_ = 0;  // counts enabled periods; a contact belongs to one of them
    bool isTrigger_ = false;
    Vector3 center_;
};

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void set_size(const Vector3& value);

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override {
        return MakeBoxShape(localToWorld, center(), size_);
    }

private:
    Vector3 size_ = Vector3::One();
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float value);

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override {
        return MakeSphereShape(localToWorld, center(), radius_);
    }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float value);
    // Full height along the capsule's axis, the two caps included.
    float height() const { return height_; }
    void set_height(float value);
    // The local axis the capsule lies along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void set_direction(int value);

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override {
        return MakeCapsuleShape(localToWorld, center(), radius_, height_, direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
