/*
 * Prepares the components for a new run and moves on to the main scene by itself. Entry resets the
 * fields and the components, then raises the start flag, so the update begins to run the timer
 * without waiting for StartGame. When the timer has elapsed, the update stores the scene id and
 * the game mode in the procedure data, from where ProcedureChangeScene and ProcedureMain read
 * them.
 */
#include "game/procedures/ProcedureMenu.h"

#include "framework/core/Variable.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataNodeComponent.h"
#include "game/procedures/ProcedureChangeScene.h"
#include "game/progress/CoinComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/ThemeComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"

namespace frimble {

void ProcedureMenu::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // Must come before the flag is raised at the end of this method, because it sets the flag to
    // false.
    InitField();
    if (JoystickComponent* joystick = GameEntry::Joystick.Get())
        joystick->InitInput();
    if (CoinComponent* coin = GameEntry::Coin.Get())
        coin->InitInGameCoin();
    if (SettleComponent* settle = GameEntry::Settle.Get())
        settle->Init();
    if (GameComponent* game = GameEntry::Game.Get())
        game->Init();
    if (ThemeComponent* theme = GameEntry::Theme.Get())
        theme->SetLoadingCamera();
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarInt32>(Constant::DataNode::FrimblePartCount, 0);
    if (SpriteAtlasComponent* atlases = GameEntry::SpriteAtlas.Get())
        atlases->PreloadDefaultSpriteAtlas();
    // Set last, once the resets above have been made. Without it the procedure would stay here
    // until someone called StartGame.
    startGame = true;
}

void ProcedureMenu::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                             float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!startGame || !timer.Tick(elapseSeconds))
        return;
    framework::ConfigComponent* config = GameEntry::Config.Get();
    // ProcedureChangeScene reads this key as VarInt32, so the type must match. Without a config
    // component the id is 0.
    procedureOwner.SetData<framework::VarInt32>("NextSceneId", config ? config->GetInt("Scene.Main") : 0);
    LevelComponent* level = GameEntry::Level.Get();
    // The mode is stored as one byte, and ProcedureMain casts it back to GameMode. Without a level
    // component the normal mode is requested.
    procedureOwner.SetData<framework::VarByte>(
        "GameMode", static_cast<uint8_t>(level ? level->GetCurrentGameMode() : GameMode::Normal));
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

}  // namespace frimble
