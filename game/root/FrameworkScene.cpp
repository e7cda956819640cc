#include "game/root/FrameworkScene.h"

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
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "framework/debugger/DebuggerComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/StarComponent.h"
#include "game/root/GameProcedures.h"
#include "game/root/LocalSdks.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/LevelComponent.h"
#include "game/run/finish/EmojiMeter.h"
#include "game/services/AdsComponent.h"
#include "game/services/ChangeLanguageDebuggerWindow.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameHelpers.h"
#include "game/shell/GameRestart.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

namespace {

// Reads a scene file at once into the persistent scene; empty with `error` set when it can not.
std::vector<engine::GameObject*> InstantiateSceneFile(engine::World& world, const engine::AssetRoots& roots,
                                                      const char* asset, engine::ComponentRegistry& registry,
                                                      std::string& error) {
    auto path = roots.Resolve(asset, &error);
    if (!path)
        return {};
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    engine::TemplatePtr scene = file ? engine::ParseTemplate(text.str(), asset, registry) : nullptr;
    if (!scene || !scene->problems().empty()) {
        error = std::string("the scene '") + asset + "' can not be read or is damaged";
        return {};
    }
    std::vector<engine::GameObject*> objects = engine::InstantiateInScene(*scene, world.persistentScene());
    if (objects.empty())
        error = std::string("the scene '") + asset + "' has no objects";
    return objects;
}

}  // namespace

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
    std::vector<engine::GameObject*> objects =
        InstantiateSceneFile(world, roots, kFrameworkSceneAsset, registry, error);
    if (objects.empty())
        return nullptr;
    if (auto* ui = framework::FrameworkRegistry::GetComponent<framework::UIComponent>()) {
        ui->AddUIGroup(Constant::UIGroup::Default, Constant::UIGroup::DefaultDepth);
        ui->AddUIGroup(Constant::UIGroup::Cover, Constant::UIGroup::CoverDepth);
    }
    // The finish eater's meter is a form.
    EmojiMeter::SetOpener([](int uiFormId, const framework::ObjectRef& userData) {
        if (framework::UIComponent* forms = GameEntry::UI.Get())
            UIExtension::OpenUIForm(*forms, uiFormId, userData);
    });
    // The store reads its folder and the manager makes its procedures when they start, in the
    // first frame.
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->SetDataFolder(dataFolder);
    if (auto* ads = framework::FrameworkRegistry::GetComponent<AdsComponent>())
        ads->SetLevelSource(&LevelComponent::ShownLevel);
    // A restart builds the game afresh in the same process; a quit ends the executable.
    if (auto* base = framework::FrameworkRegistry::GetComponent<framework::BaseComponent>())
        base->SetShutdownHandler([](framework::ShutdownType type) {
            if (type == framework::ShutdownType::Restart)
                GameRestart::Request();
            else if (type == framework::ShutdownType::Quit)
                GameRestart::RequestQuit();
        });
    if (auto* debugger = framework::FrameworkRegistry::GetComponent<framework::DebuggerComponent>())
        debugger->RegisterDebuggerWindow(ChangeLanguageDebuggerWindow::kPath,
                                         std::make_unique<ChangeLanguageDebuggerWindow>());
    if (auto* star = framework::FrameworkRegistry::GetComponent<StarComponent>())
        star->SetLevelSource(&LevelComponent::CurrentRealResDataLevel, &LevelComponent::CurrentWholeResLevel);
    return objects.front();
}

engine::GameObject* StartGame(engine::World& world, const engine::AssetRoots& roots,
                              const std::filesystem::path& dataFolder, std::string& error) {
    engine::GameObject* entry = LoadFrameworkScene(world, roots, dataFolder, error);
    if (!entry)
        return nullptr;
    // The game's JSON form, its dictionary reader and its table rows, before anything loads.
    if (auto* localization = framework::FrameworkRegistry::GetComponent<framework::LocalizationComponent>())
        InstallGameHelpers(*localization);
    std::string splashError;
    if (InstantiateSceneFile(world, roots, kSplashSceneAsset, world.Service<engine::ComponentRegistry>(),
                             splashError)
            .empty())
        engine::Log::Warning("The splash is not shown: {0}", splashError);
    AddFrameworkProcedures(GameProcedures{});
    return entry;
}

}  // namespace frimble
