// Makes the road's dispensers and gates available to scene and template files.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterGearComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
