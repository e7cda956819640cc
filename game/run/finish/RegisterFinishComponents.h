// Lets the finish road's template carry the finish controller, its triggers and the eater.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterFinishComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
