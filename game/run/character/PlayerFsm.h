// The character's state machine, kept by the framework's state machine manager under the name
// "PlayerFsm<entity id>": null (waiting for the clips), idle, success, death and run, started in
// null.
#pragma once

#include <string>

#include "framework/fsm/Fsm.h"

namespace frimble {

class Player;

class PlayerFsm {
public:
    ~PlayerFsm();

    // Makes and starts the machine; false (with the manager's error) when it could not be made.
    bool Create(Player& owner, int ownerId);
    // Destroys the machine through the manager; nothing when there is none.
    void Destroy();
    framework::Fsm<Player>* Machine() const;
    const std::string& Name() const { return name; }

private:
    std::string name;
};

}  // namespace frimble
