// The main scene: it holds the game mode (made once, initialised on every entry, which loads the
// level scene), fades out the scene-change cover, opens the menu and top-bar forms, updates the
// game mode every frame and, when asked, returns to the menu scene or changes to the end scene under
// the cover.
#pragma once

#include <map>
#include <memory>

#include "game/procedures/SceneChangeTimer.h"
#include "game/run/GameBase.h"
#include "game/run/GameMode.h"
#include "game/shell/procedure/IMainProcedure.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureMain final : public ProcedureBase, public IMainProcedure {
public:
    bool UseNativeDialog() const override { return false; }
    void GotoMenu() override { gotoMenu = true; }
    void GotoEnd() override { gotoEnd = true; }
    GameBase* CurrentGame() const { return currentGame; }

protected:
    void OnInit(framework::ProcedureOwner& procedureOwner) override;
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;
    void OnDestroy(framework::ProcedureOwner& procedureOwner) override;

private:
    std::map<GameMode, std::unique_ptr<GameBase>> gameGroup;
    GameBase* currentGame = nullptr;
    bool gotoMenu = false;
    bool gotoEnd = false;
    SceneChangeTimer timer;
};

}  // namespace frimble
