// The interface the engine needs of a rumble device: a game controller or joystick with a motor.
// platform/sdl drives real devices, platform/null has none. Main thread only.
#pragma once

#include <string>

namespace engine {

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    // Starts the device side and looks for a device. False, with `error`, when rumble can not work
    // on this machine at all; nothing being plugged in is not an error.
    virtual bool Open(std::string& error) = 0;
    // Lets the device and the device side go. Harmless when not open; Open starts them again.
    virtual void Close() = 0;
    // True while a rumble device is open.
    virtual bool HasDevice() const = 0;
    // Rumbles the device at `strength` (0..1 of the motor's range) for `seconds`, first picking up a
    // device plugged in (or pulled out) since the last call. False when nothing rumbled.
    virtual bool Rumble(float strength, float seconds) = 0;
};

}  // namespace engine
