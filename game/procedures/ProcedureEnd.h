// The end scene: it fades out the scene-change cover, opens the three-star form and, when asked,
// returns to the menu scene under the cover, 0.2 s of game time later. Nothing in the level loop
// leads here; the main procedure's GotoEnd does.
#pragma once

#include "game/procedures/SceneChangeTimer.h"
#include "game/shell/procedure/IEndProcedure.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureEnd final : public ProcedureBase, public IEndProcedure {
public:
    bool UseNativeDialog() const override { return false; }
    void GotoMenu() override { gotoMenu = true; }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool gotoMenu = false;
    SceneChangeTimer timer;
};

}  // namespace frimble
