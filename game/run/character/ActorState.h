// What the character is doing, as its state machine and the requests to it name it.
#pragma once

#include <cstdint>

namespace frimble {

enum class ActorState : uint8_t {
    None = 0,
    Idle = 1,
    Run = 2,
    Death = 3,
    Success = 4,
    Slow = 5,
};

}  // namespace frimble
