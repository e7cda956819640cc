// Registers every engine component that scenes and templates may carry, module by module (the
// core components are in every registry from the start). Call it once per registry, before the
// first load: `RegisterEngineComponents(world.Service<ComponentRegistry>())`.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
