// The receiver of the character's clip events, on the character's object. The clips carry no
// weapon events, so its handlers do nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class Player;

class PlayerEvent final : public engine::Behaviour {
public:
    PlayerEvent() { SetFrameMessages(0); }

    void Init(Player& owner);
    Player* Owner() const;
    // Nothing in the game calls these two.
    void OnShowWeapon() {}
    void OnHideWeapon() {}

private:
    engine::WeakRef<Player> player;
};

}  // namespace frimble
