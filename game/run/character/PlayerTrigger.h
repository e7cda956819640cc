// What the character's contacts do while it runs: the success trigger asks for the success state,
// and a damage area of a hostile camp takes hit points.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

namespace frimble {

class EntityOutput;
class Player;
class PlayerData;

class PlayerTrigger {
public:
    void Init(Player& player, PlayerData& data);
    void TriggerEnter(engine::Collider& other);
    // A particle that hit the character: its output is looked up and nothing more is done with it.
    // The engine has no particle contacts, so nothing in the game calls it.
    void ParticleCollision(engine::GameObject& other);
    // The object of the last contact carries an EntityOutput.
    bool IsTriggerWithOutput() const;
    // Shows an effect of `typeId` at `position` for 3 s.
    void ShowGetPropEffect(int typeId, const engine::Vector3& position);
    // The object of the last contact.
    engine::GameObject* TriggerObject() const { return triggerObj.Get(); }

private:
    void CheckOutput(const EntityOutput& output);
    void TriggerSuccessTrigger(const EntityOutput& output);
    // Props, walls and enemies do nothing to the character by design.
    void TriggerProp(const EntityOutput& output) { (void)output; }
    void TriggerWall(const EntityOutput& output) { (void)output; }
    void TriggerEnemy(const EntityOutput& output) { (void)output; }

    engine::WeakRef<Player> player;
    PlayerData* playerData = nullptr;
    engine::WeakRef<engine::GameObject> triggerObj;
};

}  // namespace frimble
