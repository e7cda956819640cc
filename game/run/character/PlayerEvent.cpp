/*
 * Holds the character by weak reference; Owner gives null before Init.
 */
#include "game/run/character/PlayerEvent.h"

#include "game/run/character/Player.h"

namespace frimble {

void PlayerEvent::Init(Player& owner) {
    player = &owner;
}

Player* PlayerEvent::Owner() const {
    return player.Get();
}

}  // namespace frimble
