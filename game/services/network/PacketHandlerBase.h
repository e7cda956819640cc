// The base of the game's packet handlers, and the handler of the server's heartbeat answer.
#pragma once

#include "framework/network/Packet.h"

namespace frimble {

class PacketHandlerBase : public framework::IPacketHandler {};

class SCHeartBeatHandler final : public PacketHandlerBase {
public:
    int Id() const override;
    // Logs "Receive packet '2'." at information level.
    void Handle(const framework::ObjectRef& sender, framework::Packet& packet) override;
};

}  // namespace frimble
