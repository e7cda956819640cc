/*
 * Decides who is hostile to whom and how much a hit takes. PerformTrigger passes a damage area's
 * hit to DamageHPFor, which asks GetRelation about the camps and CalcDamageHP for the amount. The
 * relations are a fixed table, while GetCamps fills a cache shared by the whole program.
 */
#include "game/run/combat/AIUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "game/run/combat/Damage.h"
#include "game/run/combat/TargetableObject.h"

namespace frimble {

namespace {

// GetCamps searches only this list, so a new camp belongs here as well as in the relation table.
constexpr CampType kAllCamps[] = {CampType::Unknown, CampType::Player, CampType::Enemy,   CampType::Neutral,
                                  CampType::Player2, CampType::Enemy2, CampType::Neutral2};

}  // namespace

const std::map<AIUtility::CampPair, RelationType>& AIUtility::Relations() {
    using C = CampType;
    using R = RelationType;
    // Each pair of the six known camps appears once, 21 in all, with the smaller camp first. An
    // entry written the other way round would never be found.
    static const std::map<CampPair, RelationType> relations = {
        {{C::Player, C::Player}, R::Friendly},    {{C::Player, C::Enemy}, R::Hostile},
        {{C::Player, C::Neutral}, R::Neutral},    {{C::Player, C::Player2}, R::Hostile},
        {{C::Player, C::Enemy2}, R::Hostile},     {{C::Player, C::Neutral2}, R::Neutral},
        {{C::Enemy, C::Enemy}, R::Hostile},       {{C::Enemy, C::Neutral}, R::Neutral},
        {{C::Enemy, C::Player2}, R::Hostile},     {{C::Enemy, C::Enemy2}, R::Hostile},
        {{C::Enemy, C::Neutral2}, R::Neutral},    {{C::Neutral, C::Neutral}, R::Neutral},
        {{C::Neutral, C::Player2}, R::Neutral},   {{C::Neutral, C::Enemy2}, R::Neutral},
        {{C::Neutral, C::Neutral2}, R::Hostile},  {{C::Player2, C::Player2}, R::Friendly},
        {{C::Player2, C::Enemy2}, R::Hostile},    {{C::Player2, C::Neutral2}, R::Neutral},
        {{C::Enemy2, C::Enemy2}, R::Friendly},    {{C::Enemy2, C::Neutral2}, R::Neutral},
        {{C::Neutral2, C::Neutral2}, R::Neutral},
    };
    return relations;
}

std::map<std::pair<CampType, RelationType>, std::vector<CampType>>& AIUtility::CampCache() {
    static std::map<std::pair<CampType, RelationType>, std::vector<CampType>> cache;
    return cache;
}

RelationType AIUtility::GetRelation(CampType first, CampType second) {
    // (Enemy, Player) is looked up as (Player, Enemy) and gives Hostile.
    const CampPair pair = first <= second ? CampPair(first, second) : CampPair(second, first);
    const auto& relations = Relations();
    if (auto it = relations.find(pair); it != relations.end())
        return it->second;
    framework::Log::Warning("Unknown relation between '{0}' and '{1}'.", CampName(first), CampName(second));
    return RelationType::Unknown;
}

const std::vector<CampType>& AIUtility::GetCamps(CampType camp, RelationType relation) {
    auto& cache = CampCache();
    const auto key = std::pair(camp, relation);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::vector<CampType> camps;
    // The list includes Unknown, so the first time a question is asked GetRelation logs a warning;
    // answers from the cache log none.
    for (CampType c : kAllCamps)
        if (GetRelation(camp, c) == relation)
            camps.push_back(c);
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return cache.emplace(key, std::move(camps)).first->second;
}

float AIUtility::GetDistance(const Entity& fromEntity, const Entity& toEntity) {
    return (toEntity.CachedTransform().position() - fromEntity.CachedTransform().position()).Magnitude();
}

int AIUtility::CalcDamageHP(int attack, int defense) {
    if (attack <= 0)
        return 0;
    // The square of an int can overflow int, so the sum is done in long long. Attack is at least 1
    // here, so the divisor is never 0, and the result never exceeds attack. Attack 10 with defense
    // 5 gives 100 / 15 = 6.
    const long long a = attack;
    return static_cast<int>(a * a / (a + std::max(defense, 0)));
}

int AIUtility::DamageHPFor(const Damage& damage, CampType targetCamp, int defense) {
    const DamageDataChunk* chunk = damage.GetDamageDataChunk();
    if (!chunk || GetRelation(targetCamp, damage.GetOwnerCamp()) != RelationType::Hostile)
        return 0;
    // Damage is rounded before the formula: 12.6 becomes 13, and with defense 5 takes 169 / 18 =
    // 9.
    return CalcDamageHP(static_cast<int>(std::lround(chunk->CombatDamage())), defense);
}

void AIUtility::PerformCollision(TargetableObject* entity, Entity* other) {
    // Collisions carry no damage: there is nothing to do once both are known to be there.
    if (!entity || !other)
        return;
}

void AIUtility::PerformTrigger(TargetableObject* entity, Entity* other) {
    if (!entity || !other)
        return;
    const auto* damage = dynamic_cast<const Damage*>(other);
    if (!damage)
        return;
    const ImpactData impact = entity->GetImpactData();
    // ApplyDamage is called even when the camps are not hostile, with 0 hit points.
    entity->ApplyDamage(other, DamageHPFor(*damage, impact.Camp(), impact.Defense()));
}

}  // namespace frimble
