// The kinds of game mode; the normal mode is the only one.
#pragma once

#include <cstdint>

namespace frimble {

enum class GameMode : uint8_t {
    Normal = 1,
};

}  // namespace frimble
