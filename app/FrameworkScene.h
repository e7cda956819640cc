// Builds the framework scene of a run: the entry object that carries every framework component,
// in the scene that is never unloaded.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

struct FrameworkSceneOptions {
    std::filesystem::path dataFolder;  // settings and logs
    std::filesystem::path assetRoot;   // the folder that holds Assets/
};

// Creates the entry object in a scene kept alive across scene loads and returns it.
engine::GameObject& CreateFrameworkScene(engine::World& world, const FrameworkSceneOptions& options);

// Writes the settings store to disk (at quit).
void SaveSettings();

// Name of the current procedure, or "" before the first one is entered.
std::string CurrentProcedureName();

}  // namespace app
