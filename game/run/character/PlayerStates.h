// The states of the character's machine. Each update first checks for a requested success, then
// (when there was none) for a requested death, and only then makes its own checks; each state's
// enter sets the character's state fields, clip and move parameters. Success and death are final.
#pragma once

#include "engine/core/Object.h"
#include "framework/fsm/Fsm.h"

namespace frimble {

class Player;

class PlayerBaseState : public framework::FsmState<Player> {
public:
    Player* Owner() const { return owner.Get(); }

    void OnInit(framework::Fsm<Player>& fsm) override;
    void OnEnter(framework::Fsm<Player>& fsm) override;
    void OnUpdate(framework::Fsm<Player>& fsm, float elapseSeconds, float realElapseSeconds) override;

protected:
    // True when the update changed state (or must not go on).
    virtual bool CheckSuccess(framework::Fsm<Player>& fsm);
    virtual bool CheckDeath(framework::Fsm<Player>& fsm);
    // The state's own checks, when neither end was asked for.
    virtual void OnCheck(framework::Fsm<Player>& fsm, float elapseSeconds) {
        (void)fsm;
        (void)elapseSeconds;
    }

private:
    engine::WeakRef<Player> owner;
};

class PlayerNullState final : public PlayerBaseState {
public:
    void OnEnter(framework::Fsm<Player>& fsm) override;

protected:
    void OnCheck(framework::Fsm<Player>& fsm, float elapseSeconds) override;
};

class PlayerIdleState final : public PlayerBaseState {
public:
    void OnEnter(framework::Fsm<Player>& fsm) override;
    float CurSeconds() const { return curSeconds; }

protected:
    void OnCheck(framework::Fsm<Player>& fsm, float elapseSeconds) override;

private:
    float curSeconds = 0;
};

class PlayerRunState final : public PlayerBaseState {
public:
    void OnEnter(framework::Fsm<Player>& fsm) override;

protected:
    void OnCheck(framework::Fsm<Player>& fsm, float elapseSeconds) override;
};

class PlayerSuccessState final : public PlayerBaseState {
public:
    void OnEnter(framework::Fsm<Player>& fsm) override;

protected:
    // Nothing leaves success; the death check is never reached.
    bool CheckSuccess(framework::Fsm<Player>& fsm) override;
};

class PlayerDeathState final : public PlayerBaseState {
public:
    void OnEnter(framework::Fsm<Player>& fsm) override;

protected:
    // A dead character stays dead: a later success request does not turn the run into a win.
    bool CheckSuccess(framework::Fsm<Player>& fsm) override;
};

}  // namespace frimble
