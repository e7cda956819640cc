// Registers the game's components with the engine's component registry so that scenes and
// templates can carry them: the entry object, every game component of the entry registry, the
// vibration helpers, the inspector collections, the entity logics, dispensers, gates and traps.
// The composition root is the one place that sees every concrete component.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterGameShellComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
