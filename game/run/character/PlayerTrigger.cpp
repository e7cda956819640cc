/*
 * Turns the character's contacts into a request for success or a loss of hit points. TriggerEnter
 * remembers the object touched, then takes the output path if it carries an EntityOutput, and the
 * damage path otherwise. Success is only requested through the target state; the state machine
 * acts on it in a later update.
 */
#include "game/run/character/PlayerTrigger.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/character/Player.h"
#include "game/run/character/PlayerData.h"
#include "game/run/combat/AIUtility.h"
#include "game/run/combat/Damage.h"
#include "game/run/entities/EffectData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

namespace {

constexpr float kPropEffectSeconds = 3.0f;

}  // namespace

void PlayerTrigger::Init(Player& owner, PlayerData& data) {
    player = &owner;
    playerData = &data;
}

void PlayerTrigger::TriggerEnter(engine::Collider& other) {
    Player* owner = player.Get();
    // The machine's current state counts here, not the requested one: contacts are still handled
    // after success is asked for, until the machine leaves Run.
    if (!owner || !playerData || playerData->CurrentFsmState() != ActorState::Run)
        return;
    // Must be set before IsTriggerWithOutput, which tests this stored object. That test is also
    // why the component can be dereferenced below.
    triggerObj = &other.gameObject();
    if (IsTriggerWithOutput()) {
        CheckOutput(*other.gameObject().GetComponent<EntityOutput>());
        // An object with an output does no damage, even if a Damage sits above it.
        return;
    }
    // A damage area hurts the character when its owner's camp is hostile to the player's.
    if (const auto* damage = other.gameObject().GetComponentInParent<Damage>(true))
        owner->TakeDamage(AIUtility::DamageHPFor(*damage, CampType::Player, 0));
}

void PlayerTrigger::ParticleCollision(engine::GameObject& other) {
    if (!playerData || playerData->CurrentFsmState() != ActorState::Run)
        return;
    (void)other.GetComponent<EntityOutput>();
}

bool PlayerTrigger::IsTriggerWithOutput() const {
    const engine::GameObject* object = triggerObj.Get();
    return object && object->GetComponent<EntityOutput>();
}

void PlayerTrigger::CheckOutput(const EntityOutput& output) {
    // Other output types are ignored.
    if (output.OutputType() == EntityOutputType::SuccessTrigger)
        TriggerSuccessTrigger(output);
}

void PlayerTrigger::TriggerSuccessTrigger(const EntityOutput& output) {
    (void)output;
    if (Player* owner = player.Get())
        owner->SetTargetState(ActorState::Success);
}

void PlayerTrigger::ShowGetPropEffect(int typeId, const engine::Vector3& position) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return;
    // Each effect gets a newly generated serial id, and its position is set before it is shown.
    auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(*entities), typeId,
                                               kPropEffectSeconds);
    effect->SetPosition(position);
    EntityExtension::ShowEffect(*entities, effect);
}

}  // namespace frimble
