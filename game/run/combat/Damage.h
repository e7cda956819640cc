// A damage area: a trigger volume of some size that stays for its duration, owned by an entity of
// a camp; targets of a hostile camp that touch it lose hit points. The attached kind hangs under
// a child of its owner.
#pragma once

#include "engine/core/Object.h"
#include "game/run/combat/DamageData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class Damage : public Entity {
public:
    // Unknown, and no chunk, without valid data.
    CampType GetOwnerCamp() const;
    const DamageDataChunk* GetDamageDataChunk() const;
    bool IsRepelStrength() const;
    bool IsCombatDamage() const;
    bool IsGravityDamage() const;
    bool IsExplosionDamage() const;

protected:
    // Takes the chunk's scale and starts the clock; other data is refused with "AAA".
    void OnShow(const framework::ObjectRef& userData) override;
    // Hides itself at the first update after more than its duration has passed.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    engine::WeakRef<DamageData> m_DamageData;
    float m_ElapseSeconds = 0;
};

class AccessoryDamage final : public Damage {
protected:
    // Attaches under the owner's attach point; other data is refused with
    // "AccessoryEffect Data is Invalid ".
    void OnShow(const framework::ObjectRef& userData) override;
    void OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;

    engine::WeakRef<AccessoryDamageData> m_AccessoryDamageData;
};

}  // namespace frimble
