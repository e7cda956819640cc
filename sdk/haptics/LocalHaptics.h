// Haptics on this machine: every pulse is counted, and when the engine's haptics backend has a
// rumble device connected it also rumbles briefly. Without a backend or a device, or when the
// backend cannot start, it only counts (that is logged once, at Info) and never fails the game.
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/HapticsBackend.h"
#include "sdk/haptics/IHaptics.h"

namespace sdk {

class LocalHaptics final : public IHaptics {
public:
    // Counting only: no backend to rumble.
    LocalHaptics() = default;
    explicit LocalHaptics(std::unique_ptr<engine::IHapticsBackend> backend);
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
    void ReportUnavailable(const std::string& reason);

    std::unique_ptr<engine::IHapticsBackend> backend_;
    bool initialized_ = false;
    bool backendOpen_ = false;
    bool reportedUnavailable_ = false;
    int pulseCount_ = 0;
    int devicePulseCount_ = 0;
};

}  // namespace sdk
