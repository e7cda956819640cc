// Which way a packet travels.
#pragma once

#include <cstdint>

namespace frimble {

enum class PacketType : uint8_t {
    Undefined = 0,
    ClientToServer = 1,
    ServerToClient = 2,
};

}  // namespace frimble
