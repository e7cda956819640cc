/*
 * Runs the character's states by polling the target state that other code sets on the character.
 * The base update looks for success, then death, then calls the state's own OnCheck, which may
 * change state. Entering any state but null writes that state back as the target, so a request is
 * used up once it is met.
 */
#include "game/run/character/PlayerStates.h"

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "game/run/character/Player.h"

namespace frimble {

void PlayerBaseState::OnInit(framework::Fsm<Player>& fsm) {
    FsmState<Player>::OnInit(fsm);
    owner = fsm.Owner();
}

void PlayerBaseState::OnEnter(framework::Fsm<Player>& fsm) {
    FsmState<Player>::OnEnter(fsm);
    // The object is polymorphic, so typeid names the concrete state rather than the base.
    framework::Log::Debug("{0}", framework::TypeName(typeid(*this)));
}

void PlayerBaseState::OnUpdate(framework::Fsm<Player>& fsm, float elapseSeconds, float realElapseSeconds) {
    FsmState<Player>::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // After a change of state the old state must not run its own checks, or it could ask for a
    // second change in the same update. The end states answer true from CheckSuccess, which skips
    // CheckDeath and OnCheck too.
    if (CheckSuccess(fsm) || CheckDeath(fsm))
        return;
    OnCheck(fsm, elapseSeconds);
}

bool PlayerBaseState::CheckSuccess(framework::Fsm<Player>& fsm) {
    const Player* player = Owner();
    if (!player || !player->IsTargetState(ActorState::Success))
        return false;
    ChangeState<PlayerSuccessState>(fsm);
    return true;
}

bool PlayerBaseState::CheckDeath(framework::Fsm<Player>& fsm) {
    const Player* player = Owner();
    if (!player || !player->IsTargetState(ActorState::Death))
        return false;
    ChangeState<PlayerDeathState>(fsm);
    return true;
}

namespace {

// Every state but null says what it is and sets both parameters on entering.
void EnterAs(Player* player, ActorState state, float moveAndRotate) {
    if (!player)
        return;
    // Replacing the target also drops an older request: a Run asked for while null waits for the
    // clips is overwritten by Idle here, and must be asked for again.
    player->SetTargetState(state);
    player->SetCurrentFsmState(state);
    player->SetMoveParam(moveAndRotate);
    player->SetRotateParam(moveAndRotate);
}

// An end state says what it is, does its ending, and stops the character.
void EnterEnd(Player* player, ActorState state, void (Player::*ending)()) {
    if (!player)
        return;
    player->SetTargetState(state);
    player->SetCurrentFsmState(state);
    (player->*ending)();
    // Zeroed after the ending, so these values stand even if the ending sets the parameters.
    player->SetMoveParam(0);
    player->SetRotateParam(0);
}

}  // namespace

void PlayerNullState::OnEnter(framework::Fsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    // Unlike the other states, null leaves the target alone, so a success or death asked for
    // earlier is still seen by its first update.
    if (Player* player = Owner()) {
        player->SetMoveParam(0);
        player->SetRotateParam(0);
    }
}

void PlayerNullState::OnCheck(framework::Fsm<Player>& fsm, float) {
    if (const Player* player = Owner(); player && player->IsResReady())
        ChangeState<PlayerIdleState>(fsm);
}

void PlayerIdleState::OnEnter(framework::Fsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Player* player = Owner();
    EnterAs(player, ActorState::Idle, 0);
    if (player)
        player->Idle();
    // The machine reuses the same state object, so the time must restart on each entry.
    curSeconds = 0;
}

void PlayerIdleState::OnCheck(framework::Fsm<Player>& fsm, float elapseSeconds) {
    curSeconds += elapseSeconds;
    if (const Player* player = Owner(); player && player->IsTargetState(ActorState::Run))
        ChangeState<PlayerRunState>(fsm);
}

void PlayerRunState::OnEnter(framework::Fsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Player* player = Owner();
    // Parameter 1 lets PlayerMove use its full forward speed and touch movement.
    EnterAs(player, ActorState::Run, 1);
    if (player)
        player->Run();
}

void PlayerRunState::OnCheck(framework::Fsm<Player>& fsm, float) {
    const Player* player = Owner();
    if (!player)
        return;
    if (player->IsTargetState(ActorState::Idle))
        ChangeState<PlayerIdleState>(fsm);
    else if (player->IsTargetState(ActorState::Death))
        ChangeState<PlayerDeathState>(fsm);
}

void PlayerSuccessState::OnEnter(framework::Fsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    EnterEnd(Owner(), ActorState::Success, &Player::Success);
}

bool PlayerSuccessState::CheckSuccess(framework::Fsm<Player>&) {
    return true;
}

void PlayerDeathState::OnEnter(framework::Fsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    EnterEnd(Owner(), ActorState::Death, &Player::Death);
}

bool PlayerDeathState::CheckSuccess(framework::Fsm<Player>&) {
    return true;
}

}  // namespace frimble
