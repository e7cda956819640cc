// The character template: a runner on a rigid body that a five-state machine leads from waiting
// for its clips through idle and run to success or death. While it runs it goes forward at 18
// units a second and sideways with the touch, inside a lane of ±3.5; the success trigger ends the
// run as won, running out of hit points as lost, both through the settle step.
//
// Its asset carries on the root a rigid body, a trigger collider, PlayerEvent,
// PlayerCamera and CharacterRagdoll; below it a CharacterClipPlayer, an EffectSequenceCollection and the
// weapon point "wuqi". Shown with a PlayerData; the data node "Player.EntityLogic" names it while shown.
#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/run/character/ActorState.h"
#include "game/run/character/PlayerData.h"
#include "game/shell/entity/Entity.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace frimble {

class Player final : public Entity {
public:
    static constexpr float kInitFeedDelaySeconds = 0.1f;

    // The data of the current show; null before it and after a show with other data.
    PlayerData* Data() const { return data.Get(); }

    // Asks for a run.
    void Play() { SetTargetState(ActorState::Run); }
    void SetTargetState(ActorState state);
    bool IsTargetState(ActorState state) const;
    void SetCurrentFsmState(ActorState state);
    bool IsCurrentFsmState(ActorState state) const;
    void SetMoveParam(float value);
    float GetMoveParam() const;
    void SetRotateParam(float value);
    float GetRotateParam() const;

    // The clip player is there and ready.
    bool IsResReady() const;
    void Idle();
    void Run();
    // Nothing in the game calls it; the run clip simply stops with the next clip.
    void RunEnd() {}
    void ShowWeapon();
    void HideWeapon();
    // Aims at `targetPoint` and plays the fire clip, which hands back to idle.
    void Fire(const engine::Vector3& targetPoint);
    const engine::Vector3& FireTargetPos() const { return fireTargetPos; }
    // The success clip, then the settle step, marked won.
    void Success();
    bool IsDeath() const;
    // Once, while the character has hit points and has not won: hit points to 0, the death state
    // asked for, the death clip, and one frame later the settle step (not marked won).
    void Death();
    // Takes hit points, never below 0; the last one lost calls Death. Nothing once dead, and
    // nothing for 0 or less.
    void TakeDamage(int damageHP);
    engine::Quaternion GetRotateTargetQua() const;
    // A camera point entity following the character.
    void ShowCameraPoint();
    // Stops every prepared effect sequence and plays the first.
    void InitFeed();
    // The model is part of the character's asset, so these do nothing; nothing in the game calls them.
    void ShowCharacterModel() {}
    void AttachedCharacterModel(engine::GameObject* child) { (void)child; }

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetUpFields(PlayerData& shown);
    engine::Routine InitFeedLater();
    engine::Routine DeathRoutine();

    engine::WeakRef<PlayerData> data;
    engine::Vector3 fireTargetPos = engine::Vector3::Zero();
};

}  // namespace frimble
