// Builds the framework scene of a run: the entry object that carries every framework component,
// in the scene that is never unloaded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

struct FrameworkSceneOptions {
    std::filesystem::path dataFolder;  // settings and logs
};

// Creates the framework scene (Assets/GameMain/Scenes/Framework.scene) in the scene kept alive
// across scene loads and returns its entry object; null (logged) when the scene can not be read.
engine::GameObject* CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options);

// Writes the settings store to disk (at quit); false (logged) when that failed. A store that does
// not save (see StopSavingSettings) answers true.
bool SaveSettings();

// Keeps the settings store from changing anything in the data folder in this run; logs `reason`.
// Called before the first frame, when the store reads its file.
void StopSavingSettings(const std::string& reason);

// Where the game stands, for the summary line: the current procedure's name ("" before the first),
// the scene the scene manager loaded last ("" for none), the stored level, the wallet, and the
// names of the open forms (their assets' names, every group, top first).
struct GameState {
    std::string procedure;
    std::string scene;
    int level = 0;
    int coins = 0;
    std::vector<std::string> forms;
};
GameState ReadGameState();

}  // namespace app
