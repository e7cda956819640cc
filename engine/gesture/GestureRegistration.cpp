/*
 * Makes the on-screen joystick known to the component registry by name, with its area, radius and
 * dead zone bound directly to members.
 */
#include "engine/gesture/GestureRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/gesture/OnScreenJoystick.h"

namespace engine {

void RegisterGestureComponents(ComponentRegistry& registry) {
    registry.Register<OnScreenJoystick>("OnScreenJoystick")
        .Field("area", &OnScreenJoystick::area)
        .Field("radius", &OnScreenJoystick::radius)
        .Field("deadZone", &OnScreenJoystick::deadZone);
}

}  // namespace engine
