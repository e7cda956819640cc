#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::Collider() {
    // Colliders take part through the physics step only; they want no per-frame message.
    SetFrameMessages(0);
}

void Collider::set_isTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::set_center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

WorldShape Collider::worldShape() const {
    return ComputeWorldShape(transform().localToWorldMatrix());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!physics_)
        return FindAttachedRigidbody(nullptr);
    const uint64_t hierarchy = Transform::HierarchyVersion();
    const uint64_t bodies = physics_->bodiesVersion_;
    if (bodyCached_ && cachedBodies_ == bodies && (cachedHierarchy_ == hierarchy || SameChain())) {
        // A body leaves the world's list before it dies, so a dead one means a stale answer.
        if (Rigidbody* body = cachedBody_.Get(); body || !cachedBody_.token()) {
            cachedHierarchy_ = hierarchy;
            return body;
        }
    }
    Rigidbody* body = FindAttachedRigidbody(&cachedChain_);
    if (body != cachedBody_.Get() || !body)
        cachedBody_ = body;
    cachedHierarchy_ = hierarchy;
    cachedBodies_ = bodies;
    bodyCached_ = true;
    return body;
}

bool Collider::SameChain() const {
    // While the world's bodies stay as they were, only the objects between this one and its body
    // decide the answer; those without a body that were replaced since are no different.
    const GameObject* o = &gameObject();
    for (const GameObject* expected : cachedChain_) {
        if (o != expected)
            return false;
        o = o->parentObject();
    }
    const Rigidbody* body = cachedBody_.Get();
    return body ? o == &body->gameObject() : (o == nullptr && !cachedBody_.token());
}

Rigidbody* Collider::FindAttachedRigidbody(std::vector<const GameObject*>* chain) const {
    if (chain)
        chain->clear();
    for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
        // The first body of each object counts; one on its way out hands over to the ancestors.
        Rigidbody* body = nullptr;
        for (const auto& c : o->components()) {
            if (!c)
                continue;
            body = physics_ ? physics_->kinds_.AsRigidbody(*c) : dynamic_cast<Rigidbody*>(c.get());
            if (body)
                break;
        }
        if (body && !body->removed_)
            return body;
        if (chain)
            chain->push_back(o);
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (physics_)
        physics_->ShapeChanged(*this);
}

void Collider::OnAttachedToObject() {
    physics_ = &world().Service<PhysicsWorld>();
    sequence_ = physics_->NextColliderSequence();
}

void Collider::OnEnable() {
    physics_->Register(*this);
}

void Collider::OnDisable() {
    physics_->Unregister(*this);
}

void BoxCollider::set_size(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

void SphereCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
    if (value < 0 || value > 2) {
        Log::Error("CapsuleCollider '{0}': direction must be 0, 1 or 2, got {1}; kept {2}.",
                   gameObject().name(), value, direction_);
        return;
    }
    direction_ = value;
    ShapeChanged();
}

}  // namespace engine
