// The road's pickup markers, traps and animated props, by the names their assets use.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterRoadComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
