// Lets scenes carry the gesture package's components (the on-screen joystick).
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterGestureComponents(ComponentRegistry& registry);

}  // namespace engine
