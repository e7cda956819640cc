// The sides of a fight and how two sides stand to each other. Every targetable object, damage area
// and attached entity belongs to a camp; AIUtility says whether two camps are friends or foes.
#pragma once

#include <cstdint>
#include <string_view>

namespace frimble {

enum class CampType : uint8_t {
    Unknown = 0,
    Player = 1,
    Enemy = 2,
    Neutral = 3,
    Player2 = 4,
    Enemy2 = 5,
    Neutral2 = 6,
};

enum class RelationType : uint8_t {
    Unknown = 0,
    Friendly = 1,
    Neutral = 2,
    Hostile = 3,
};

// The enumerator's name ("Player"); a value outside the enumeration reads as its number.
std::string CampName(CampType camp);

}  // namespace frimble
