// The haptics package the game pulses, one per process: local haptics with no rumble backend (they
// only count), made on first use, unless another service was installed (the executable installs the
// local haptics over its rumble backend; tests install a counting one). Main thread only.
#pragma once

#include <memory>

#include "sdk/haptics/IHaptics.h"

namespace frimble::Haptics {

sdk::IHaptics& Service();
// Null puts the local haptics back on the next use.
void SetService(std::shared_ptr<sdk::IHaptics> service);

}  // namespace frimble::Haptics
