// Registers the entity components for scenes and templates: the contact tag EntityOutput, the coin
// reward triggers and every entity logic class the show operations put on instances, under their
// class names.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterEntityComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
