// What a damage area does: its size, how long it stays, and how hard it pushes and hurts.
#pragma once

#include "engine/core/Math.h"

namespace frimble {

// A plain value that DamageData copies when constructed, so changing the original chunk afterwards
// does not alter an area's data. The setters store what they get, with no range check.
class DamageDataChunk {
public:
    const engine::Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const engine::Vector3& value) { m_LocalScale = value; }
    float DurationSeconds() const { return m_DurationSeconds; }
    void SetDurationSeconds(float value) { m_DurationSeconds = value; }
    float RepelStrength() const { return m_RepelStrength; }
    void SetRepelStrength(float value) { m_RepelStrength = value; }
    float CombatDamage() const { return m_CombatDamage; }
    void SetCombatDamage(float value) { m_CombatDamage = value; }
    float GravityDamage() const { return m_GravityDamage; }
    void SetGravityDamage(float value) { m_GravityDamage = value; }
    float ExplosionDamage() const { return m_ExplosionDamage; }
    void SetExplosionDamage(float value) { m_ExplosionDamage = value; }

private:
    engine::Vector3 m_LocalScale = engine::Vector3::One();
    // Damage compares its clock with this, so 0 or less hides the area at the first update in
    // which time has passed.
    float m_DurationSeconds = 0.5f;
    // The four amounts start at 0, which the Damage tests report as absent.
    float m_RepelStrength = 0;
    float m_CombatDamage = 0;
    float m_GravityDamage = 0;
    float m_ExplosionDamage = 0;
};

}  // namespace frimble
