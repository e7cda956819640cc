#include "app/FrameworkScene.h"

#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/debugger/DebuggerComponent.h"
#include "framework/download/DownloadComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/filesystem/FileSystemComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/network/NetworkComponent.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/webrequest/WebRequestComponent.h"

namespace app {

engine::GameObject& CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options) {
    engine::GameObject& entry = world.CreateGameObject("GameFramework", &world.persistentScene());
    // Built inactive so every component is configured before any of them wakes.
    entry.SetActive(false);
    auto& base = entry.AddComponent<framework::BaseComponent>();
    base.fileLoader().SetRoot(options.assetRoot);
    entry.AddComponent<framework::ConfigComponent>();
    entry.AddComponent<framework::DataNodeComponent>();
    entry.AddComponent<framework::DataTableComponent>();
    entry.AddComponent<framework::DebuggerComponent>();
    entry.AddComponent<framework::DownloadComponent>();
    entry.AddComponent<framework::EntityComponent>();
    entry.AddComponent<framework::EventComponent>();
    entry.AddComponent<framework::FileSystemComponent>();
    entry.AddComponent<framework::FsmComponent>();
    entry.AddComponent<framework::LocalizationComponent>();
    entry.AddComponent<framework::NetworkComponent>();
    entry.AddComponent<framework::ObjectPoolComponent>();
    entry.AddComponent<framework::ProcedureComponent>();
    entry.AddComponent<framework::ResourceComponent>();
    entry.AddComponent<framework::SceneComponent>();
    entry.AddComponent<framework::SettingComponent>().SetDataFolder(options.dataFolder);
    entry.AddComponent<framework::SoundComponent>();
    entry.AddComponent<framework::WebRequestComponent>();
    entry.SetActive(true);
    return entry;
}

void SaveSettings() {
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->Save();
}

std::string CurrentProcedureName() {
    auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
    if (!procedures || !procedures->GetProcedureFsm())
        return {};
    return procedures->GetProcedureFsm()->CurrentStateName();
}

}  // namespace app
