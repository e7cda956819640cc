// Registers the game's components with the engine's component registry so that scenes and
// templates can carry them: the entry object, every game component of the entry registry, the
// vibration helpers and the inspector collections.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterGameShellComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
