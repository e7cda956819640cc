// Lets scenes carry the framework's components: registers each with the engine's component
// registry (call once per registry, before the first load).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace framework
