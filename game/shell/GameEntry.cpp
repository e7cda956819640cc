#include "game/shell/GameEntry.h"

#include "framework/base/BaseComponent.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/ScoreComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/StarComponent.h"
#include "game/progress/StockComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/GestureComponent.h"
#include "game/run/InputComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/AdaptationComponent.h"
#include "game/shell/LevelSceneComponent.h"
#include "game/shell/MaterialComponent.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/ThemeComponent.h"
#include "game/shell/ToolsComponent.h"
#include "game/shell/VibrationComponent.h"

namespace frimble {

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    // Lookups have no side effects, so filling the manager slots after the others changes nothing.
    Fill(Base);
    Fill(Config);
    Fill(DataNode);
    Fill(DataTable);
    Fill(Event);
    Fill(Fsm);
    Fill(Localization);
    Fill(Procedure);
    Fill(Setting);
    InitManagerComponents();
}

void GameEntry::InitCustomComponents() {
    Fill(Input);
    Fill(Vibration);
    Fill(Material);
    Fill(SpriteAtlas);
    Fill(CameraRig);
    Fill(Level);
    Fill(Coin);
    Fill(Score);
    Fill(Ads);
    Fill(SDK);
    Fill(Joystick);
    Fill(Theme);
    Fill(Settle);
    Fill(Adaptation);
    Fill(Game);
    Fill(LevelScene);
    Fill(Gesture);
    Fill(Tools);
    Fill(Stock);
    Fill(Star);
    Fill(Skin);
    Fill(Frimble);
}

}  // namespace frimble
