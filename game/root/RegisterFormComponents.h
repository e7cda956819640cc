// Registers the forms, their buttons, the splash panel and the menu scene's marker, so that form
// assets and scenes can carry them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterFormComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
