/*
 * Ties the ClipPlayer type to the name under which the registry knows it.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<ClipPlayer>("ClipPlayer");
}

}  // namespace engine
