// The game's framework object for tests: the framework world of testing/framework named
// "GameFramework" and built asleep, the game's data rows (and, when asked, its components)
// registered first; `Wake` puts GameEntry on last, as the framework scene has it, and wakes every
// component together. The entry object fills its slots in the next frame.
//
//     GameFrameworkWorld fw({.audio = &audio});
//     auto& entities = fw.Add<framework::EntityComponent>();
//     fw.Wake();
//     GameFrameworkWorld::AddEntityGroups(entities);
//     fw.Step();
#pragma once

#include <optional>
#include <string>

#include "engine/assets/AssetPath.h"
#include "framework/data/DataTable.h"
#include "framework/data/DataTableComponent.h"
#include "testing/framework/FrameworkWorld.h"

namespace framework {
class EntityComponent;
}  // namespace framework

namespace frimble::harness {

struct GameFrameworkOptions {
    engine::IWindowBackend* window = nullptr;
    engine::IAudioBackend* audio = nullptr;
    std::optional<engine::AssetRoots> assetRoots{};
    bool engineComponents = false;  // the engine's components in the component registry
    bool gameComponents = false;    // the game's components (the shell's registration) too
    bool persistent = false;        // in the world's persistent scene, as the application keeps it
    float frameSeconds = 1.0f / 60.0f;
};

class GameFrameworkWorld : public framework::testing::FrameworkWorld {
public:
    explicit GameFrameworkWorld(const GameFrameworkOptions& options = {});

    // GameEntry, unless it is there already, then every component wakes.
    void Wake();

    // The entity groups the game's show operations use.
    static void AddEntityGroups(framework::EntityComponent& entities);
    // A table of `TRow` filled from `rows` in the table text format; false with `error` when a row
    // cannot be read.
    template <class TRow>
    static bool FillTable(framework::DataTableComponent& tables, const std::string& rows,
                          std::string& error) {
        framework::DataTable<TRow>* table = tables.CreateDataTable<TRow>();
        if (!table) {
            error = "the table cannot be made";
            return false;
        }
        return table->ParseData(rows, &error);
    }
};

}  // namespace frimble::harness
