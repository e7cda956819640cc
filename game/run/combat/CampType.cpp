/*
 * Gives each camp a readable name, with no default case in the switch, so a value cast from an
 * unlisted number drops out below it.
 */
#include "game/run/combat/CampType.h"

#include <string>

namespace frimble {

std::string CampName(CampType camp) {
    switch (camp) {
        case CampType::Unknown:
            return "Unknown";
        case CampType::Player:
            return "Player";
        case CampType::Enemy:
            return "Enemy";
        case CampType::Neutral:
            return "Neutral";
        case CampType::Player2:
            return "Player2";
        case CampType::Enemy2:
            return "Enemy2";
        case CampType::Neutral2:
            return "Neutral2";
    }
    // A camp cast from 9 comes back as "9".
    return std::to_string(static_cast<int>(camp));
}

}  // namespace frimble
