/*
 * Stores the character and its data, which it does not own.
 */
#include "game/run/character/PlayerInput.h"

#include "game/run/character/Player.h"

namespace frimble {

void PlayerInput::Init(Player& owner, PlayerData& data) {
    player = &owner;
    playerData = &data;
}

}  // namespace frimble
