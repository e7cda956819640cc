// Registers every engine component that scenes and templates may carry, module by module (a
// registry starts with none). Call it once per registry, before the first load:
// `RegisterEngineComponents(world.Service<ComponentRegistry>())`.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
