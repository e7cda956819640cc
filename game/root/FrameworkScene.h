// Loads the framework scene (Assets/GameMain/Scenes/Framework.scene, build index 1, never
// unloaded): registers every component scenes may carry, reads the scene at once into the
// persistent scene, installs the outside services (game/root/LocalSdks.h), points the settings
// store at the data folder, hands the advert facade the shown level and gives the procedure manager
// the game's procedures. The executable and the whole-game tests start the same way.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class AssetRoots;
class GameObject;
class World;
}  // namespace engine

namespace frimble {

inline constexpr const char* kFrameworkSceneAsset = "Assets/GameMain/Scenes/Framework.scene";

// The entry object, or null with the reason in `error` (a missing or damaged scene file, or one
// that names a component no one registered).
engine::GameObject* LoadFrameworkScene(engine::World& world, const engine::AssetRoots& roots,
                                       const std::filesystem::path& dataFolder, std::string& error);

}  // namespace frimble
