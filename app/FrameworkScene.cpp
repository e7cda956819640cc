#include "app/FrameworkScene.h"

#include <fstream>
#include <sstream>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "framework/FrameworkRegistration.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/RegisterGameShellComponents.h"

namespace app {

namespace {
constexpr const char* kFrameworkScene = "Assets/GameMain/Scenes/Framework.scene";
}

engine::GameObject* CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options) {
    // Everything scenes and templates may carry, before the first load.
    auto& registry = world.Service<engine::ComponentRegistry>();
    engine::RegisterEngineComponents(registry);
    framework::RegisterFrameworkComponents(registry);
    frimble::RegisterGameShellComponents(registry);

    // Read at once, not through the asset loader: every later load goes through components that
    // this scene creates, and they must all wake in the first frame.
    std::string error;
    auto path = engine::AssetRoots::Default().Resolve(kFrameworkScene, &error);
    std::ifstream file(path ? *path : std::filesystem::path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    engine::TemplatePtr scene = file ? engine::ParseTemplate(text.str(), kFrameworkScene, registry) : nullptr;
    if (!scene) {
        engine::Log::Error("Can not read the framework scene '{0}'. {1}", kFrameworkScene, error);
        return nullptr;
    }
    std::vector<engine::GameObject*> roots = engine::InstantiateInScene(*scene, world.persistentScene());
    if (roots.empty())
        return nullptr;
    // The store reads its folder when it starts, in the first frame. (Assets load through the
    // resource manager, on the engine's asset roots.)
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->SetDataFolder(options.dataFolder);
    return roots.front();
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
