// Keeps the value and heading of the on-screen joystick (read only by the dormant player character).
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class JoystickComponent : public framework::FrameworkComponent {};

}  // namespace frimble
