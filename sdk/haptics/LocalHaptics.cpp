/*
 * Counts each haptic pulse and, while the backend is open, turns it into a short rumble. A pulse
 * runs Init first, so it works before an explicit Init and again after a Release. Init opens the
 * backend once per cycle and Release closes it.
 */
#include "sdk/haptics/LocalHaptics.h"

#include "engine/core/Log.h"

namespace sdk {

namespace {

struct PulseShape {
    float strength;  // 0..1 of the motor's range
    float seconds;
};

// Gamepad motors need a few tens of milliseconds to spin up, so even a light tap lasts that long.
PulseShape ShapeOf(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact:
            return {0.5f, 0.060f};
        case HapticType::HeavyImpact:
            return {1.0f, 0.080f};
        case HapticType::LightImpact:
            break;
    }
    return {0.25f, 0.040f};
}

}  // namespace

LocalHaptics::LocalHaptics(std::unique_ptr<engine::IHapticsBackend> backend) : backend_(std::move(backend)) {}

LocalHaptics::~LocalHaptics() {
    Release();
}

void LocalHaptics::Init() {
    if (initialized_)
        return;
    // Set before the open is tried, so a failed open is not repeated on every pulse; it is tried
    // again only after a Release.
    initialized_ = true;
    if (!backend_) {
        ReportUnavailable("no haptics backend");
        return;
    }
    std::string error;
    backendOpen_ = backend_->Open(error);
    if (!backendOpen_)
        ReportUnavailable(error);
}

void LocalHaptics::Release() {
    if (!initialized_)
        return;
    initialized_ = false;
    backendOpen_ = false;
    if (backend_)
        backend_->Close();
}

bool LocalHaptics::hasDevice() const {
    return backendOpen_ && backend_->HasDevice();
}

void LocalHaptics::Pulse(HapticType type) {
    Init();
    // Counted before the backend check, so pulses that reach no device still show in pulseCount().
    ++pulseCount_;
    if (!backendOpen_)
        return;
    PulseShape shape = ShapeOf(type);
    if (backend_->Rumble(shape.strength, shape.seconds))
        ++devicePulseCount_;
}

void LocalHaptics::ReportUnavailable(const std::string& reason) {
    if (reportedUnavailable_)
        return;
    reportedUnavailable_ = true;
    engine::Log::Info("Haptics: no rumble ({0}); pulses are only counted", reason);
}

}  // namespace sdk
