// The character on its test scene, with what the tests read back each frame: the state its machine
// is in, its position, velocity and hit points.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "framework/fsm/Fsm.h"
#include "game/run/character/Player.h"
#include "game/run/character/PlayerStates.h"
#include "tests/game/character/SceneFixture.h"

namespace frimble::charactertest {

// The short name of the machine's current state ("Run"), or "" without one.
inline std::string StateOf(const Player& player) {
    const PlayerData* data = player.Data();
    const PlayerFsm* fsm = data ? data->Fsm() : nullptr;
    const framework::Fsm<Player>* machine = fsm ? fsm->Machine() : nullptr;
    const framework::FsmState<Player>* state = machine ? machine->CurrentState() : nullptr;
    if (!state)
        return "";
    if (dynamic_cast<const PlayerNullState*>(state))
        return "Null";
    if (dynamic_cast<const PlayerIdleState*>(state))
        return "Idle";
    if (dynamic_cast<const PlayerRunState*>(state))
        return "Run";
    if (dynamic_cast<const PlayerSuccessState*>(state))
        return "Success";
    if (dynamic_cast<const PlayerDeathState*>(state))
        return "Death";
    return "?";
}

struct CharacterFixture : SceneFixture {
    Player* player = nullptr;

    explicit CharacterFixture(engine::Vector3 at = {}, float frameSeconds = 1.0f / 60.0f)
        : SceneFixture(frameSeconds) {
        player = scene.ShowPlayer(at);
        EXPECT_NE(player, nullptr) << "the character did not show";
    }

    PlayerData& Data() const { return *player->Data(); }
    engine::Vector3 Position() const { return player->CachedTransform().position(); }
    engine::Vector3 Velocity() const { return Data().ControlRigidbody()->velocity(); }
    // Asks for a run and steps until the machine runs; whether it does within a few frames.
    bool StartRunning() {
        player->Play();
        return StepUntilState("Run", 3) >= 0;
    }
    // Steps until the machine is in `state`, at most `frames` frames; the frames it took, or -1.
    int StepUntilState(const std::string& state, int frames) {
        for (int i = 0; i <= frames; ++i) {
            if (StateOf(*player) == state)
                return i;
            scene.Step();
        }
        return -1;
    }
};

}  // namespace frimble::charactertest
