/*
 * Sets up an engine world and its framework object within the constructor's initialiser list, then
 * steps that world by a fixed frame time.
 */
#include "testing/framework/FrameworkWorld.h"

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"

namespace framework::testing {

namespace {

// The world is set up first, as the application sets it up before it loads the framework scene.
engine::GameObject& CreateRoot(engine::World& world, const FrameworkWorldOptions& options) {
    if (options.engineComponents)
        engine::RegisterEngineComponents(world.Service<engine::ComponentRegistry>());
    if (options.assetRoots)
        world.Service<engine::AssetLoader>().SetRoots(*options.assetRoots);
    if (options.prepare)
        options.prepare(world);
    engine::GameObject& root =
        world.CreateGameObject(options.rootName, options.persistent ? &world.persistentScene() : nullptr);
    // Set before the constructor adds the first component, so an object built asleep is inactive
    // when each one arrives.
    root.SetActive(options.awake);
    return root;
}

}  // namespace

// Members are initialised in the order the class declares them, and each step needs the one
// before: CreateRoot uses `world`, and both components go on `root`.
FrameworkWorld::FrameworkWorld(const FrameworkWorldOptions& options)
    : world(options.window, options.audio),
      root(CreateRoot(world, options)),
      base(root.AddComponent<BaseComponent>()),
      events(root.AddComponent<EventComponent>()),
      frameSeconds_(options.frameSeconds) {}

void FrameworkWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(frameSeconds_);
}

}  // namespace framework::testing
