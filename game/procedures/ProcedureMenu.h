// The brief menu scene between two levels: resets the run's components, preloads the interface
// atlas and, 0.2 s of game time later and under the scene-change cover, asks for the main scene
// with the game mode. The tap that starts a run belongs to the menu form of the main procedure.
#pragma once

#include "game/procedures/SceneChangeTimer.h"
#include "game/shell/procedure/IMenuProcedure.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureMenu final : public ProcedureBase, public IMenuProcedure {
public:
    bool UseNativeDialog() const override { return false; }
    void StartGame() override { startGame = true; }
    void InitField() {
        startGame = false;
        timer.Reset();
    }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool startGame = false;
    SceneChangeTimer timer;
};

}  // namespace frimble
