/*
 * Runs the main scene around one game mode object. The objects are made at init and kept until
 * destroy, while each entry picks one by the "GameMode" data and initialises it, and each leave
 * shuts it down. GotoMenu and GotoEnd only set flags, which the update turns into a delayed change
 * of scene through ProcedureChangeScene.
 */
#include "game/procedures/ProcedureMain.h"

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/ConfigComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/procedures/ProcedureChangeScene.h"
#include "game/run/NormalGame.h"
#include "game/run/ThemeComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void ProcedureMain::OnInit(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    // A new game mode must be added here, or OnEnter will find no object for it.
    gameGroup[GameMode::Normal] = std::make_unique<NormalGame>();
}

void ProcedureMain::OnDestroy(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnDestroy(procedureOwner);
    // currentGame points into this map without owning anything. OnLeave sets it to null, so it
    // does not dangle once the objects are destroyed.
    gameGroup.clear();
}

void ProcedureMain::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    SceneChangeTimer::FadeOutCover();
    gotoMenu = false;
    gotoEnd = false;
    timer.Reset();
    if (ThemeComponent* theme = GameEntry::Theme.Get())
        theme->SetGamingCamera();
    // ProcedureMenu writes this value as the same VarByte type. If it was never set, the normal
    // mode is used.
    const auto mode = static_cast<GameMode>(
        procedureOwner.GetDataValue<framework::VarByte>("GameMode", static_cast<uint8_t>(GameMode::Normal)));
    // find is used because operator[] would add an empty entry for an unknown mode. In that case
    // currentGame is null, and the update and leave code skip the game.
    auto it = gameGroup.find(mode);
    currentGame = it == gameGroup.end() ? nullptr : it->second.get();
    if (currentGame)
        currentGame->Initialize();
    else
        framework::Log::Error("Game mode '{0}' is not available.", static_cast<int>(mode));
    if (framework::UIComponent* ui = GameEntry::UI.Get()) {
        UIExtension::OpenUIForm(*ui, UIFormId::MenuMainForm);
        UIExtension::OpenUIForm(*ui, UIFormId::ConstantForm);
    }
}

void ProcedureMain::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                             float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // Comes before the request check, so the game goes on running while the timer counts down.
    if (currentGame)
        currentGame->Update(elapseSeconds, realElapseSeconds);
    // One request is served at a time, the menu's first; both share the one timer.
    bool* request = gotoMenu ? &gotoMenu : gotoEnd ? &gotoEnd : nullptr;
    if (!request || !timer.Tick(elapseSeconds))
        return;
    // The scene key follows from which flag was served. If both were set, the menu is chosen and
    // the end request is dropped by the next OnEnter.
    const char* scene = request == &gotoMenu ? "Scene.Menu" : "Scene.End";
    *request = false;
    framework::ConfigComponent* config = GameEntry::Config.Get();
    procedureOwner.SetData<framework::VarInt32>("NextSceneId", config ? config->GetInt(scene) : 0);
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

void ProcedureMain::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    if (currentGame) {
        currentGame->Shutdown();
        currentGame = nullptr;
    }
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

}  // namespace frimble
