/*
 * Runs the end scene and waits for a request to go back to the menu. The request only sets a flag;
 * the update then runs the timer and, when it has elapsed, stores the menu scene id and hands over
 * to ProcedureChangeScene.
 */
#include "game/procedures/ProcedureEnd.h"

#include "framework/core/Variable.h"
#include "framework/data/ConfigComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/procedures/ProcedureChangeScene.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void ProcedureEnd::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    SceneChangeTimer::FadeOutCover();
    // Flag and timer are cleared together, so a request or a partly run delay from an earlier
    // visit cannot carry over.
    gotoMenu = false;
    timer.Reset();
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::Collect3StarForm);
}

void ProcedureEnd::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                            float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // The short circuit keeps the timer still until a request has been made.
    if (!gotoMenu || !timer.Tick(elapseSeconds))
        return;
    gotoMenu = false;
    framework::ConfigComponent* config = GameEntry::Config.Get();
    procedureOwner.SetData<framework::VarInt32>("NextSceneId", config ? config->GetInt("Scene.Menu") : 0);
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

}  // namespace frimble
