// Haptics without any device: counts pulses and initialisations, for tests and headless runs.
#pragma once

#include "sdk/haptics/IHaptics.h"

namespace sdk {

class NullHaptics final : public IHaptics {
public:
    void Init() override;
    void Release() override { initialized_ = false; }
    bool initialized() const override { return initialized_; }
    void Pulse(HapticType type) override;
    int pulseCount() const override { return pulseCount_; }

    // How many times the service went from released to ready (explicitly or by a pulse).
    int initCount() const { return initCount_; }
    HapticType lastType() const { return lastType_; }

private:
    bool initialized_ = false;
    int pulseCount_ = 0;
    int initCount_ = 0;
    HapticType lastType_ = HapticType::LightImpact;
};

}  // namespace sdk
