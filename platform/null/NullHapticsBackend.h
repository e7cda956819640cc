// Haptics of a machine with no rumble device: it opens, never finds a device and never rumbles.
// Headless runs use it.
#pragma once

#include "engine/platform/HapticsBackend.h"

namespace platform::null {

class NullHapticsBackend final : public engine::IHapticsBackend {
public:
    bool Open(std::string&) override { return true; }
    void Close() override {}
    bool HasDevice() const override { return false; }
    bool Rumble(float, float) override { return false; }
};

}  // namespace platform::null
