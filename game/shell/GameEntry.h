// The one place through which the game reaches every framework component and every game component:
// static slots, filled when the entry object starts by asking the framework's registry for the
// component of each slot's exact type. A type that is not registered leaves its slot empty. The
// slots are weak: once a component is destroyed (a world torn down in a test) its slot reads empty.
// The game's types are only declared here; code that uses a slot includes its component's header.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/base/FrameworkRegistry.h"

namespace framework {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
}  // namespace framework

namespace frimble {

class InputComponent;
class VibrationComponent;
class MaterialComponent;
class SpriteAtlasComponent;
class CameraRigComponent;
class LevelComponent;
class CoinComponent;
class ScoreComponent;
class AdsComponent;
class SDKComponent;
class JoystickComponent;
class SettleComponent;
class GameComponent;
class LevelSceneComponent;
class GestureComponent;
class StockComponent;
class StarComponent;
class SkinComponent;
class FrimbleComponent;
class ThemeComponent;
class AdaptationComponent;
class ToolsComponent;

class GameEntry final : public engine::Behaviour {
public:
    template <class T>
    using Slot = engine::WeakRef<T>;

    GameEntry() { SetFrameMessages(0); }

    // Framework components, in fill order.
    static inline Slot<framework::BaseComponent> Base;
    static inline Slot<framework::ConfigComponent> Config;
    static inline Slot<framework::DataNodeComponent> DataNode;
    static inline Slot<framework::DataTableComponent> DataTable;
    static inline Slot<framework::DebuggerComponent> Debugger;
    static inline Slot<framework::DownloadComponent> Download;
    static inline Slot<framework::EntityComponent> Entity;
    static inline Slot<framework::EventComponent> Event;
    static inline Slot<framework::FileSystemComponent> FileSystem;
    static inline Slot<framework::FsmComponent> Fsm;
    static inline Slot<framework::LocalizationComponent> Localization;
    static inline Slot<framework::NetworkComponent> Network;
    static inline Slot<framework::ObjectPoolComponent> ObjectPool;
    static inline Slot<framework::ProcedureComponent> Procedure;
    static inline Slot<framework::ResourceComponent> Resource;
    static inline Slot<framework::SceneComponent> Scene;
    static inline Slot<framework::SettingComponent> Setting;
    static inline Slot<framework::SoundComponent> Sound;
    static inline Slot<framework::UIComponent> UI;
    static inline Slot<framework::WebRequestComponent> WebRequest;

    // Game components, in fill order.
    static inline Slot<InputComponent> Input;
    static inline Slot<VibrationComponent> Vibration;
    static inline Slot<MaterialComponent> Material;
    static inline Slot<SpriteAtlasComponent> SpriteAtlas;
    static inline Slot<CameraRigComponent> CameraRig;
    static inline Slot<LevelComponent> Level;
    static inline Slot<CoinComponent> Coin;
    static inline Slot<ScoreComponent> Score;
    static inline Slot<AdsComponent> Ads;
    static inline Slot<SDKComponent> SDK;
    static inline Slot<JoystickComponent> Joystick;
    static inline Slot<SettleComponent> Settle;
    static inline Slot<GameComponent> Game;
    static inline Slot<LevelSceneComponent> LevelScene;
    static inline Slot<GestureComponent> Gesture;
    static inline Slot<StockComponent> Stock;
    static inline Slot<StarComponent> Star;
    static inline Slot<SkinComponent> Skin;
    static inline Slot<FrimbleComponent> Frimble;
    static inline Slot<ThemeComponent> Theme;
    static inline Slot<AdaptationComponent> Adaptation;
    static inline Slot<ToolsComponent> Tools;

    // The framework slots, then the game slots. Lookups only: nothing is created or logged. The game
    // slots are filled by the composition root (game/root/GameEntryFill.cpp), the one place that
    // sees every concrete component.
    static void InitBuiltinComponents();
    static void InitCustomComponents();

protected:
    void Start() override;

private:
    // The slots of the framework managers that are still being written (debugger, download,
    // entity, file system, network, object pool, resource, scene, sound, UI, web request); they
    // live in GameEntryManagers.cpp so that each is added there with its header.
    static void InitManagerComponents();

    template <class T>
    static void Fill(Slot<T>& slot) {
        slot = framework::FrameworkRegistry::GetComponent<T>();
    }
};

}  // namespace frimble
