#include "game/root/FrameworkScene.h"

#include <fstream>
#include <sstream>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/loop/World.h"
#include "framework/FrameworkRegistration.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "game/root/GameProcedures.h"
#include "game/root/LocalSdks.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"

namespace frimble {

engine::GameObject* LoadFrameworkScene(engine::World& world, const engine::AssetRoots& roots,
                                       const std::filesystem::path& dataFolder, std::string& error) {
    // Everything scenes and templates may carry, before the first load.
    auto& registry = world.Service<engine::ComponentRegistry>();
    engine::RegisterEngineComponents(registry);
    framework::RegisterFrameworkComponents(registry);
    RegisterGameShellComponents(registry);

    // The outside services, before the services' behaviours wake and look for them.
    InstallLocalSdks(world, dataFolder);

    // Read at once, not through the asset loader: every later load goes through components that
    // this scene creates, and they must all wake in the first frame.
    auto path = roots.Resolve(kFrameworkSceneAsset, &error);
    if (!path)
        return nullptr;
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    engine::TemplatePtr scene =
        file ? engine::ParseTemplate(text.str(), kFrameworkSceneAsset, registry) : nullptr;
    if (!scene || !scene->problems().empty()) {
        error =
            std::string("the framework scene '") + kFrameworkSceneAsset + "' can not be read or is damaged";
        return nullptr;
    }
    std::vector<engine::GameObject*> objects = engine::InstantiateInScene(*scene, world.persistentScene());
    if (objects.empty()) {
        error = std::string("the framework scene '") + kFrameworkSceneAsset + "' has no objects";
        return nullptr;
    }
    // The store reads its folder and the manager makes its procedures when they start, in the
    // first frame.
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->SetDataFolder(dataFolder);
    AddFrameworkProcedures(GameProcedures{});
    if (auto* ads = framework::FrameworkRegistry::GetComponent<AdsComponent>())
        ads->SetLevelSource(&LevelComponent::ShownLevel);
    return objects.front();
}

}  // namespace frimble
