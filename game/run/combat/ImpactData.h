// What a target brings to a hit: its camp, hit points, attack and defence.
#pragma once

#include "game/run/combat/CampType.h"

namespace frimble {

class ImpactData {
public:
    ImpactData(CampType camp, int hp, int attack, int defense)
        : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense) {}

    CampType Camp() const { return m_Camp; }
    int HP() const { return m_HP; }
    int Attack() const { return m_Attack; }
    int Defense() const { return m_Defense; }

private:
    CampType m_Camp;
    int m_HP;
    int m_Attack;
    int m_Defense;
};

}  // namespace frimble
