// The server-to-client packet types and the packet handlers a channel helper registers: the
// game's own list (the heartbeat answer and its handler), or any other for a test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ReferencePool.h"
#include "game/services/network/PacketBase.h"
#include "game/services/network/PacketHandlerBase.h"

namespace frimble {

// A packet type: its name and how to take an instance of it from the reference pool.
struct ServerPacketType {
    std::string name;
    std::function<PacketBase*()> acquire;

    template <class T>
    static ServerPacketType Of(std::string name) {
        return {std::move(name), [] { return framework::ReferencePool::Acquire<T>(); }};
    }
};

struct PacketCatalogue {
    std::vector<ServerPacketType> serverPackets;
    std::vector<std::function<std::unique_ptr<PacketHandlerBase>()>> handlers;

    // What the game's code defines.
    static PacketCatalogue Game();
};

}  // namespace frimble
