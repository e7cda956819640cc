/*
 * Adapts the general framework world to the game by translating its options, registering data rows
 * before the root object exists, and adding GameEntry at wake-up. Callers add their managers
 * between construction and Wake.
 */
#include "testing/game/GameFrameworkWorld.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/entity/EntityComponent.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DataRows.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble::harness {

namespace {

framework::testing::FrameworkWorldOptions FrameworkOptions(const GameFrameworkOptions& options) {
    framework::testing::FrameworkWorldOptions out;
    out.rootName = "GameFramework";
    out.window = options.window;
    out.audio = options.audio;
    // Fixed, not an option: Wake has to add GameEntry before anything wakes.
    out.awake = false;
    out.persistent = options.persistent;
    out.frameSeconds = options.frameSeconds;
    out.assetRoots = options.assetRoots;
    out.engineComponents = options.engineComponents;
    // Copied so that the stored function holds its own value and no reference to the caller's
    // options.
    const bool gameComponents = options.gameComponents;
    out.prepare = [gameComponents](engine::World& world) {
        RegisterDataRows();
        if (gameComponents)
            RegisterGameShellComponents(world.Service<engine::ComponentRegistry>());
    };
    return out;
}

}  // namespace

GameFrameworkWorld::GameFrameworkWorld(const GameFrameworkOptions& options)
    : FrameworkWorld(FrameworkOptions(options)) {}

// Hides the base class's Wake, which is not virtual: a call through a FrameworkWorld reference
// would wake the object without adding GameEntry.
void GameFrameworkWorld::Wake() {
    if (!root.GetComponent<GameEntry>())
        Add<GameEntry>();
    FrameworkWorld::Wake();
}

void GameFrameworkWorld::AddEntityGroups(framework::EntityComponent& entities) {
    for (std::string_view group : EntityExtension::EntityGroupNames)
        entities.AddEntityGroup(std::string(group));
}

}  // namespace frimble::harness
