// Base of anything that can be hit: it belongs to a camp, has hit points that damage lowers, and
// dies once when they run out. A trigger contact with a damage area of a hostile camp hurts it
// (AIUtility::PerformTrigger); a collision does nothing. Each kind says what it brings to a hit and what its
// death does.
#pragma once

#include "engine/core/Object.h"
#include "game/run/combat/ImpactData.h"
#include "game/run/combat/TargetableObjectData.h"
#include "game/shell/entity/Entity.h"

namespace engine {
class Collider;
}

namespace frimble {

class TargetableObject : public Entity {
public:
    // No hit points left (also when the target was shown without valid data).
    bool IsDead() const;
    const TargetableObjectData* Data() const { return m_TargetableObjectData.Get(); }

    virtual ImpactData GetImpactData() const = 0;
    // Being pushed away by `attacker`; no target is pushed by design, and nothing in the game calls it.
    virtual void BeRepel(Entity* attacker, float repelStrength) {
        (void)attacker;
        (void)repelStrength;
    }
    // Takes `damageHP` hit points, never going below 0; reaching 0 calls OnDead, once. A target
    // that is dead already, or a damage of 0 or less, is left alone.
    void ApplyDamage(Entity* attacker, int damageHP);
    // Dies at once (hit points to 0, then OnDead) unless it is dead already.
    virtual void ToDeath(Entity* attacker);

    // Contacts. Of two targets that meet, only the one with the higher entity id handles the
    // contact; a trigger goes to AIUtility::PerformTrigger, a collision to PerformCollision. The
    // engine delivers 3D trigger contacts only: nothing in the game calls the other three.
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void OnCollisionEnter(engine::Collider& other);
    virtual void OnTriggerEnter2D(engine::Collider& other);
    virtual void OnCollisionEnter2D(engine::Collider& other);

protected:
    // What the target does as it dies; nothing by default.
    virtual void OnDead(Entity* attacker) { (void)attacker; }

    // Puts the whole instance on the "Targetable Object" layer and keeps the data; other data is
    // refused with "Targetable object data is invalid.".
    void OnShow(const framework::ObjectRef& userData) override;

private:
    // The entity on the other side of a contact when this target is the one to handle it, else null.
    Entity* ContactEntity(engine::Collider& other);

    engine::WeakRef<TargetableObjectData> m_TargetableObjectData;
};

}  // namespace frimble
