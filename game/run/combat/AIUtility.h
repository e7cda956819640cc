// The rules of the fight: the fixed relation between every pair of camps, the camps that stand in a
// given relation to one, distances between entities, the damage formula, and what a contact between
// a target and a damage area does.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "game/run/combat/CampType.h"

namespace frimble {

class Entity;
class Damage;
class TargetableObject;

class AIUtility {
public:
    // An unordered pair of camps, kept with the smaller camp first.
    class CampPair {
    public:
        CampPair(CampType first, CampType second) : m_First(first), m_Second(second) {}
        CampType First() const { return m_First; }
        CampType Second() const { return m_Second; }
        bool operator<(const CampPair& other) const {
            return std::pair(m_First, m_Second) < std::pair(other.m_First, other.m_Second);
        }

    private:
        CampType m_First;
        CampType m_Second;
    };

    // Symmetric. A pair with Unknown (or a value outside the enumeration) has no relation: warns
    // "Unknown relation between '{0}' and '{1}'." with the camps as given and answers Unknown.
    static RelationType GetRelation(CampType first, CampType second);
    // Every camp, in enumeration order, that stands in `relation` to `camp`; the answer is kept and
    // the same array handed out again for the same question.
    static const std::vector<CampType>& GetCamps(CampType camp, RelationType relation);
    // Between the two entities' world positions.
    static float GetDistance(const Entity& fromEntity, const Entity& toEntity);
    // attack² / (attack + max(defense, 0)), truncated; 0 for no attack.
    static int CalcDamageHP(int attack, int defense);
    // The hit points a damage area takes from a target of `targetCamp` with `defense`: its combat
    // damage through CalcDamageHP when the area's owner is hostile to that camp, else 0.
    static int DamageHPFor(const Damage& damage, CampType targetCamp, int defense);

    // A target collided with another entity: nothing beyond checking that both exist.
    static void PerformCollision(TargetableObject* entity, Entity* other);
    // A target met another entity's collider: a damage area of a hostile camp hurts it.
    static void PerformTrigger(TargetableObject* entity, Entity* other);

private:
    static const std::map<CampPair, RelationType>& Relations();
    static std::map<std::pair<CampType, RelationType>, std::vector<CampType>>& CampCache();
};

}  // namespace frimble
