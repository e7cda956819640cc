/*
 * Keeps a body's membership in its physics world: it joins when attached, reports kinematic
 * changes while a member and leaves when its destruction begins.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/loop/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnAttachedToObject() {
    physics_ = &world().Service<PhysicsWorld>();
    physics_->AddBody(*this);
}

void Rigidbody::set_isKinematic(bool value) {
    if (value == isKinematic_)
        return;
    isKinematic_ = value;
    if (physics_ && !removed_)
        physics_->KinematicChanged();
}

void Rigidbody::RefreshState(bool destroying) {
    if (destroying && !removed_) {
        // Set before the body leaves, so a repeated call removes nothing twice and colliders
        // already pass it over.
        removed_ = true;
        physics_->RemoveBody(*this);
    }
}

}  // namespace engine
