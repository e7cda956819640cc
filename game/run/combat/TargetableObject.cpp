/*
 * Keeps hit points and death in step and routes contacts to AIUtility. Both ways of dying lower
 * the hit points to 0 before calling OnDead, so IsDead already holds inside it and a nested hit
 * does nothing. Without valid data the target counts as dead and ignores damage.
 */
#include "game/run/combat/TargetableObject.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "game/run/combat/AIUtility.h"
#include "game/shell/Constant.h"

namespace frimble {

bool TargetableObject::IsDead() const {
    const TargetableObjectData* data = m_TargetableObjectData.Get();
    return !data || data->HP() <= 0;
}

void TargetableObject::ApplyDamage(Entity* attacker, int damageHP) {
    TargetableObjectData* data = m_TargetableObjectData.Get();
    if (!data || IsDead() || damageHP <= 0)
        return;
    // With 30 hit points, a damage of 50 gives max(0, -20) = 0 and so leads to OnDead.
    data->SetHP(std::max(0, data->HP() - damageHP));
    if (data->HP() == 0)
        OnDead(attacker);
}

void TargetableObject::ToDeath(Entity* attacker) {
    TargetableObjectData* data = m_TargetableObjectData.Get();
    if (!data || IsDead())
        return;
    data->SetHP(0);
    OnDead(attacker);
}

void TargetableObject::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    gameObject().SetLayerRecursively(Constant::Layer::TargetableObjectLayerId());
    m_TargetableObjectData = userData.As<TargetableObjectData>();
    if (!m_TargetableObjectData)
        framework::Log::Error("Targetable object data is invalid.");
}

Entity* TargetableObject::ContactEntity(engine::Collider& other) {
    // The search goes up through the parents, so a collider on a child still finds its entity; a
    // target's own colliders are ignored.
    auto* entity = other.gameObject().GetComponentInParent<Entity>(true);
    if (!entity || entity == this)
        return nullptr;
    // When targets 7 and 9 meet, 7 sees 9 >= 7 and leaves it, while 9 handles the contact, so it
    // is not processed twice. An entity that is not a target skips this rule.
    if (auto* target = dynamic_cast<TargetableObject*>(entity); target && target->Id() >= Id())
        return nullptr;
    return entity;
}

void TargetableObject::OnTriggerEnter(engine::Collider& other) {
    if (Entity* entity = ContactEntity(other))
        AIUtility::PerformTrigger(this, entity);
}

void TargetableObject::OnCollisionEnter(engine::Collider& other) {
    if (Entity* entity = ContactEntity(other))
        AIUtility::PerformCollision(this, entity);
}

void TargetableObject::OnTriggerEnter2D(engine::Collider& other) {
    if (Entity* entity = ContactEntity(other))
        AIUtility::PerformTrigger(this, entity);
}

void TargetableObject::OnCollisionEnter2D(engine::Collider& other) {
    if (Entity* entity = ContactEntity(other))
        AIUtility::PerformCollision(this, entity);
}

}  // namespace frimble
