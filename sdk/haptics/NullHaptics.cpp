/*
 * Stands in for a device: a pulse initialises if needed, then is recorded.
 */
#include "sdk/haptics/NullHaptics.h"

namespace sdk {

void NullHaptics::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    ++initCount_;
}

void NullHaptics::Pulse(HapticType type) {
    Init();
    lastType_ = type;
    ++pulseCount_;
}

}  // namespace sdk
