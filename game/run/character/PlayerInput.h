// The character's input part. The character reads the touch in its movement, so this part's
// frame step does nothing.
#pragma once

#include "engine/core/Object.h"

namespace frimble {

class Player;
class PlayerData;

class PlayerInput {
public:
    void Init(Player& owner, PlayerData& data);
    // Does nothing by design: the movement reads the touch itself.
    void OnUpdate(float elapseSeconds) { (void)elapseSeconds; }

private:
    engine::WeakRef<Player> player;
    PlayerData* playerData = nullptr;
};

}  // namespace frimble
