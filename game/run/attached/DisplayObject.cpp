/*
 * Finds the physics parts below an entity when it is shown. DisplayObject makes the body kinematic
 * and publishes it through its data, while StillLife keeps the references itself for ZeroVelocity
 * to use on hiding.
 */
#include "game/run/attached/DisplayObject.h"

#include "engine/scene/GameObject.h"

namespace frimble {

void DisplayObject::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_DisplayObjectData = userData.As<DisplayObjectData>();
    DisplayObjectData* data = m_DisplayObjectData.Get();
    if (!data)
        return;
    auto* body = gameObject().GetComponentInChildren<engine::Rigidbody>(true);
    data->SetMainRigidbody(body);
    if (body)
        body->set_isKinematic(true);
}

void StillLife::ZeroVelocity() {
    if (engine::Rigidbody* body = m_CachedRigidbody.Get())
        body->set_velocity(engine::Vector3::Zero());
}

void StillLife::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_CachedCollider = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
    m_CachedRigidbody = gameObject().GetComponentInChildren<engine::Rigidbody>(true);
}

void StillLife::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // Stops the body ahead of the base hide; otherwise it could bring its old speed into a later
    // show.
    ZeroVelocity();
    Entity::OnHide(isShutdown, userData);
}

}  // namespace frimble
