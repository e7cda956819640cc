/*
 * Starts the game's framework in a world and gives the executable a narrow way to reach it
 * afterwards. Apart from the start itself, each function looks its components up in the global
 * FrameworkRegistry, so nothing is cached here and the calls act on whatever is registered at that
 * moment. A component that is not found is skipped, which leaves a default value or makes the call
 * do nothing.
 */
#include "app/FrameworkScene.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/run/LevelComponent.h"

namespace app {

engine::GameObject* CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options) {
    std::string error;
    engine::GameObject* entry =
        frimble::StartGame(world, engine::AssetRoots::Default(), options.dataFolder, error);
    if (!entry)
        engine::Log::Error("Can not start the framework scene: {0}", error);
    return entry;
}

// With no settings component there is nothing to write, and that counts as success.
bool SaveSettings() {
    auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>();
    return !settings || settings->Save();
}

// Does nothing, and logs nothing, when the settings component is not registered yet, so it has to
// follow CreateFrameworkScene. A restart builds a new scene, so main calls it again for each
// world.
void StopSavingSettings(const std::string& reason) {
    if (auto* settings = framework::FrameworkRegistry::GetComponent<framework::SettingComponent>())
        settings->file().StopSaving(reason);
}

GameState ReadGameState() {
    GameState state;
    if (auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
        procedures && procedures->GetProcedureFsm())
        state.procedure = procedures->GetProcedureFsm()->CurrentStateName();
    // Keeps only what follows the last "::". For "game::Menu" the colon is found at 4 and the
    // first 6 characters go, leaving "Menu"; a name without "::" stays whole.
    if (size_t colon = state.procedure.rfind("::"); colon != std::string::npos)
        state.procedure.erase(0, colon + 2);
    if (auto* scenes = framework::FrameworkRegistry::GetComponent<framework::SceneComponent>()) {
        std::vector<std::string> loaded = scenes->GetLoadedSceneAssetNames();
        // front() needs a non-empty list; with no scene loaded the name stays "".
        if (!loaded.empty())
            state.scene = framework::SceneComponent::GetSceneName(loaded.front());
    }
    if (auto* level = framework::FrameworkRegistry::GetComponent<frimble::LevelComponent>())
        state.level = level->ShowPlayerLevel();
    if (auto* coin = framework::FrameworkRegistry::GetComponent<frimble::CoinComponent>())
        state.coins = coin->GetAllCoin();
    if (auto* ui = framework::FrameworkRegistry::GetComponent<framework::UIComponent>())
        for (framework::UIForm* form : ui->GetAllLoadedUIForms())
            state.forms.push_back(framework::SceneComponent::GetSceneName(form->UIFormAssetName()));
    return state;
}

}  // namespace app
