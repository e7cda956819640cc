#include "app/FrameworkScene.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/root/FrameworkScene.h"

namespace app {

engine::GameObject* CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options) {
    std::string error;
    engine::GameObject* entry =
        frimble::LoadFrameworkScene(world, engine::AssetRoots::Default(), options.dataFolder, error);
    if (!entry)
        engine::Log::Error("Can not start the framework scene: {0}", error);
    return entry;
}

bool SaveSettings() {
    auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>();
    return !settings || settings->Save();
}

void StopSavingSettings(const std::string& reason) {
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->file().StopSaving(reason);
}

std::string CurrentProcedureName() {
    auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
    if (!procedures || !procedures->GetProcedureFsm())
        return {};
    return procedures->GetProcedureFsm()->CurrentStateName();
}

}  // namespace app
