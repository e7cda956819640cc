// The haptics service the game's vibration helpers talk to: one short pulse per call, plus the
// count of pulses played so that tests can see what a player would have felt. Main thread only.
#pragma once

namespace sdk {

// Strength of a pulse. The game only ever asks for a light impact; the others exist so that a
// caller passing its own kind through gets a sensible pulse instead of a compile error.
enum class HapticType { LightImpact, MediumImpact, HeavyImpact };

class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Readies the device side. Calling it twice is harmless.
    virtual void Init() = 0;
    // Lets the device go. A pulse after a release initialises again on its own, so a controller
    // that released the service on its way out does not leave a later user without pulses.
    virtual void Release() = 0;
    virtual bool initialized() const = 0;

    // One pulse of the given kind; initialises first when needed.
    virtual void Pulse(HapticType type) = 0;
    void LightImpact() { Pulse(HapticType::LightImpact); }

    // Pulses played since the service was made (across releases).
    virtual int pulseCount() const = 0;
};

}  // namespace sdk
