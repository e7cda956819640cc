// Makes the character's and the fight's scene components available to scene and template files.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
