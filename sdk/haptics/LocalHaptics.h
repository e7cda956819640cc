// Haptics on this machine: every pulse is counted, and when a game controller or joystick with a
// rumble motor is connected it also rumbles briefly. Without a device, or when the rumble side of
// SDL cannot start, it only counts (that is logged once, at Info) and never fails the game.
// Built without FRIMBLE_SDL, the device side is compiled out. Main thread only.
#pragma once

#include <memory>

#include "sdk/haptics/IHaptics.h"

namespace sdk {

class LocalHaptics final : public IHaptics {
public:
    LocalHaptics();
    ~LocalHaptics() override;
    LocalHaptics(const LocalHaptics&) = delete;
    LocalHaptics& operator=(const LocalHaptics&) = delete;

    void Init() override;
    void Release() override;
    bool initialized() const override { return initialized_; }
    void Pulse(HapticType type) override;
    int pulseCount() const override { return pulseCount_; }

    // True while a rumble device is open.
    bool hasDevice() const;
    // Pulses a device accepted.
    int devicePulseCount() const { return devicePulseCount_; }

private:
    struct Device;
    void ReportUnavailable(const char* reason);

    std::unique_ptr<Device> device_;
    bool initialized_ = false;
    bool reportedUnavailable_ = false;
    int pulseCount_ = 0;
    int devicePulseCount_ = 0;
};

}  // namespace sdk
