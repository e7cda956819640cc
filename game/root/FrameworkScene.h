// Loads the framework scene (Assets/GameMain/Scenes/Framework.scene, build index 1, never
// unloaded): registers every component scenes may carry, reads the scene at once into the
// persistent scene, adds the form groups, installs the outside services (game/root/LocalSdks.h), points the
// settings store at the data folder and hands the advert facade the shown level.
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
// Build index 0: the splash panel, shown from the first frame and kept across scene loads.
inline constexpr const char* kSplashSceneAsset = "Assets/GameMain/Scenes/Splash.scene";

// The entry object, or null with the reason in `error` (a missing or damaged scene file, or one
// that names a component no one registered).
engine::GameObject* LoadFrameworkScene(engine::World& world, const engine::AssetRoots& roots,
                                       const std::filesystem::path& dataFolder, std::string& error);

// The whole game, as the executable starts it: the framework scene, the game's JSON, dictionary and
// table helpers, the splash scene beside it (a missing one is warned about), and the game's
// procedures, whose entrance, the launch, is entered at the end of the first frame. Tests that
// drive parts of the game themselves load the framework scene alone.
engine::GameObject* StartGame(engine::World& world, const engine::AssetRoots& roots,
                              const std::filesystem::path& dataFolder, std::string& error);

}  // namespace frimble
