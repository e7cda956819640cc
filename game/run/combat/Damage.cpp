/*
 * Runs a damage area from show to hide. OnShow keeps the data, scales the instance and zeroes the
 * clock; OnUpdate adds frame time until the duration is exceeded. The queries read the same weakly
 * held data and fall back to neutral answers when it is gone. The attached kind runs the same
 * steps, then asks to be hung under its owner, and OnAttachTo completes the placement.
 */
#include "game/run/combat/Damage.h"

#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "game/run/attached/AttachToOwner.h"
#include "game/shell/extensions/TransformExtension.h"

namespace frimble {

CampType Damage::GetOwnerCamp() const {
    const DamageData* data = m_DamageData.Get();
    return data ? data->OwnerCamp() : CampType::Unknown;
}

const DamageDataChunk* Damage::GetDamageDataChunk() const {
    const DamageData* data = m_DamageData.Get();
    return data ? &data->GetDamageDataChunk() : nullptr;
}

// The four tests share one pattern: a missing chunk, zero or a negative value gives false.
bool Damage::IsRepelStrength() const {
    const DamageDataChunk* chunk = GetDamageDataChunk();
    return chunk && chunk->RepelStrength() > 0;
}

bool Damage::IsCombatDamage() const {
    const DamageDataChunk* chunk = GetDamageDataChunk();
    return chunk && chunk->CombatDamage() > 0;
}

bool Damage::IsGravityDamage() const {
    const DamageDataChunk* chunk = GetDamageDataChunk();
    return chunk && chunk->GravityDamage() > 0;
}

bool Damage::IsExplosionDamage() const {
    const DamageDataChunk* chunk = GetDamageDataChunk();
    return chunk && chunk->ExplosionDamage() > 0;
}

void Damage::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_DamageData = userData.As<DamageData>();
    if (!m_DamageData) {
        framework::Log::Error("AAA");
        return;
    }
    CachedTransform().set_localScale(m_DamageData->GetDamageDataChunk().LocalScale());
    m_ElapseSeconds = 0;
}

void Damage::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    const DamageData* data = m_DamageData.Get();
    if (!data)
        return;
    // With a duration of 0.5 and steps of 0.25, the sum 0.5 does not yet hide the area; 0.75 does.
    m_ElapseSeconds += elapseSeconds;
    if (m_ElapseSeconds > data->GetDamageDataChunk().DurationSeconds())
        HideSelf();
}

void AccessoryDamage::OnShow(const framework::ObjectRef& userData) {
    // The base accepts the same object, because AccessoryDamageData derives from DamageData; scale
    // and clock are therefore set before attaching.
    Damage::OnShow(userData);
    m_AccessoryDamageData = userData.As<AccessoryDamageData>();
    if (!m_AccessoryDamageData) {
        framework::Log::Error("AccessoryEffect Data is Invalid ");
        return;
    }
    AttachToOwner(*this, m_AccessoryDamageData->OwnerId(), m_AccessoryDamageData->AttachPoint());
}

void AccessoryDamage::OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                                 const framework::ObjectRef& userData) {
    Damage::OnAttachTo(parentEntity, parentTransform, userData);
    // The local transform is reset only after the base has handled the attachment.
    TransformExtension::ResetToLocal(CachedTransform());
}

}  // namespace frimble
