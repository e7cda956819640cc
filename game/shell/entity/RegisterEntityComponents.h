// Registers the entity core's components for scenes and templates: the contact tag EntityOutput
// and every entity logic class the show operations put on instances, under their class names.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterEntityComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
