// Placed with the scene's on-screen joystick: hands it to the joystick component when it starts.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class JoystickLogin : public engine::Behaviour {
public:
    JoystickLogin() { SetFrameMessages(0); }

protected:
    void Start() override;
};

}  // namespace frimble
