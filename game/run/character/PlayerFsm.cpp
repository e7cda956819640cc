/*
 * Builds the character's state machine inside the framework's manager and afterwards reaches it by
 * name alone. No machine pointer is kept here, so Machine looks it up on each call and gives null
 * when the manager or the name is missing.
 */
#include "game/run/character/PlayerFsm.h"

#include <memory>
#include <vector>

#include "framework/fsm/FsmComponent.h"
#include "game/run/character/Player.h"
#include "game/run/character/PlayerStates.h"
#include "game/shell/GameEntry.h"

namespace frimble {

PlayerFsm::~PlayerFsm() {
    Destroy();
}

bool PlayerFsm::Create(Player& owner, int ownerId) {
    framework::FsmComponent* fsms = GameEntry::Fsm.Get();
    if (!fsms)
        return false;
    name = "PlayerFsm" + std::to_string(ownerId);
    std::vector<std::unique_ptr<framework::FsmState<Player>>> states;
    // A state must be in this list before another state can change to it; the vector hands
    // ownership to the manager.
    states.push_back(std::make_unique<PlayerNullState>());
    states.push_back(std::make_unique<PlayerIdleState>());
    states.push_back(std::make_unique<PlayerSuccessState>());
    states.push_back(std::make_unique<PlayerDeathState>());
    states.push_back(std::make_unique<PlayerRunState>());
    framework::Fsm<Player>* fsm = fsms->CreateFsm<Player>(name, &owner, std::move(states));
    if (!fsm)
        return false;
    fsm->Start<PlayerNullState>();
    return true;
}

framework::Fsm<Player>* PlayerFsm::Machine() const {
    framework::FsmComponent* fsms = GameEntry::Fsm.Get();
    return fsms && !name.empty() ? fsms->GetFsm<Player>(name) : nullptr;
}

void PlayerFsm::Destroy() {
    if (framework::FsmComponent* fsms = GameEntry::Fsm.Get(); fsms && !name.empty())
        fsms->DestroyFsm<Player>(name);
    // An empty name makes a second Destroy, such as the destructor's, do nothing.
    name.clear();
}

}  // namespace frimble
