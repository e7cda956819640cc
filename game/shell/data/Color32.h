// A colour of four bytes (0..255 each), as tables and binary records may carry it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace frimble {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    constexpr engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace frimble
