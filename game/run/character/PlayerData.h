// What the character is shown with, and everything it keeps while shown: the state asked for and
// the state its machine is in, its parts (movement, skill, contacts, clip events, lens, input, state
// machine), the clip player and ragdoll of its model, its move and turn parameters, body, weapon point and
// hit points. The character fills the parts in its show; the data owns the plain ones.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/run/character/ActorState.h"
#include "game/run/character/CharacterClipPlayer.h"
#include "game/run/character/CharacterRagdoll.h"
#include "game/run/character/PlayerCamera.h"
#include "game/run/character/PlayerEvent.h"
#include "game/run/character/PlayerFsm.h"
#include "game/run/character/PlayerInput.h"
#include "game/run/character/PlayerMove.h"
#include "game/run/character/PlayerSkill.h"
#include "game/run/character/PlayerTrigger.h"
#include "game/shell/collections/EffectSequenceCollection.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class PlayerData final : public EntityData {
public:
    static constexpr int kStartHp = 100;

    PlayerData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    ActorState TargetState() const { return targetState; }
    void SetTargetState(ActorState value) { targetState = value; }
    ActorState CurrentFsmState() const { return currentFsmState; }
    void SetCurrentFsmState(ActorState value) { currentFsmState = value; }

    EffectSequenceCollection* Feed() const { return feed.Get(); }
    void SetFeed(EffectSequenceCollection* value) { feed = value; }
    PlayerMove* Move() const { return move.get(); }
    void SetMove(std::unique_ptr<PlayerMove> value) { move = std::move(value); }
    PlayerFsm* Fsm() const { return fsm.get(); }
    void SetFsm(std::unique_ptr<PlayerFsm> value) { fsm = std::move(value); }
    PlayerSkill* Skill() const { return skill.get(); }
    void SetSkill(std::unique_ptr<PlayerSkill> value) { skill = std::move(value); }
    PlayerTrigger* Trigger() const { return trigger.get(); }
    void SetTrigger(std::unique_ptr<PlayerTrigger> value) { trigger = std::move(value); }
    PlayerEvent* Events() const { return events.Get(); }
    void SetEvents(PlayerEvent* value) { events = value; }
    PlayerCamera* Camera() const { return camera.Get(); }
    void SetCamera(PlayerCamera* value) { camera = value; }
    PlayerInput* Input() const { return input.get(); }
    void SetInput(std::unique_ptr<PlayerInput> value) { input = std::move(value); }
    CharacterClipPlayer* ClipPlayer() const { return clipPlayer.Get(); }
    void SetClipPlayer(CharacterClipPlayer* value) { clipPlayer = value; }
    CharacterRagdoll* Ragdoll() const { return ragdoll.Get(); }
    void SetRagdoll(CharacterRagdoll* value) { ragdoll = value; }

    // 0 or 1: scales the sideways and the forward speed.
    float MoveParam() const { return moveParam; }
    void SetMoveParam(float value) { moveParam = value; }
    // 0 or 1, set by the states for the turning the character does not do yet.
    float RotateParam() const { return rotateParam; }
    void SetRotateParam(float value) { rotateParam = value; }

    engine::Transform* ControlTransform() const { return controlTransform.Get(); }
    void SetControlTransform(engine::Transform* value) { controlTransform = value; }
    engine::Rigidbody* ControlRigidbody() const { return controlRigidbody.Get(); }
    void SetControlRigidbody(engine::Rigidbody* value) { controlRigidbody = value; }
    bool IsIgnoreHurt() const { return isIgnoreHurt; }
    void SetIsIgnoreHurt(bool value) { isIgnoreHurt = value; }
    int Hp() const { return hp; }
    void SetHp(int value) { hp = value; }
    // The weapon point, the model's child "wuqi".
    engine::Transform* BulletPoint() const { return bulletPoint.Get(); }
    void SetBulletPoint(engine::Transform* value) { bulletPoint = value; }

private:
    ActorState targetState = ActorState::None;
    ActorState currentFsmState = ActorState::None;
    engine::WeakRef<EffectSequenceCollection> feed;
    std::unique_ptr<PlayerMove> move;
    std::unique_ptr<PlayerFsm> fsm;
    std::unique_ptr<PlayerSkill> skill;
    std::unique_ptr<PlayerTrigger> trigger;
    engine::WeakRef<PlayerEvent> events;
    engine::WeakRef<PlayerCamera> camera;
    std::unique_ptr<PlayerInput> input;
    engine::WeakRef<CharacterClipPlayer> clipPlayer;
    engine::WeakRef<CharacterRagdoll> ragdoll;
    float moveParam = 0;
    float rotateParam = 0;
    engine::WeakRef<engine::Transform> controlTransform;
    engine::WeakRef<engine::Rigidbody> controlRigidbody;
    bool isIgnoreHurt = false;
    int hp = 0;
    engine::WeakRef<engine::Transform> bulletPoint;
};

}  // namespace frimble
