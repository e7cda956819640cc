// The game slots of GameEntry, in the order of their declarations. A new game component gets its
// slot in GameEntry.h, its header and `Fill(<Slot>);` here, and its registration in
// RegisterGameShellComponents.cpp.
#include "game/progress/CoinComponent.h"
#include "game/progress/ScoreComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/StarComponent.h"
#include "game/progress/StockComponent.h"
#include "game/run/AdaptationComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/GestureComponent.h"
#include "game/run/InputComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/LevelSceneComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/ThemeComponent.h"
#include "game/run/ToolsComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/MaterialComponent.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/VibrationComponent.h"

namespace frimble {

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
    Fill(Settle);
    Fill(Game);
    Fill(LevelScene);
    Fill(Gesture);
    Fill(Stock);
    Fill(Star);
    Fill(Skin);
    Fill(Frimble);
    Fill(Theme);
    Fill(Adaptation);
    Fill(Tools);
}

}  // namespace frimble
