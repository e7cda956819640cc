/*
 * Ties the heartbeat handler to its packet through the shared id constant; handling a packet only
 * logs its id.
 */
#include "game/services/network/PacketHandlerBase.h"

#include "framework/core/Log.h"
#include "game/services/network/HeartBeatPackets.h"

namespace frimble {

int SCHeartBeatHandler::Id() const {
    return SCHeartBeat::kId;
}

void SCHeartBeatHandler::Handle(const framework::ObjectRef&, framework::Packet& packet) {
    framework::Log::Info("Receive packet '{0}'.", packet.Id());
}

}  // namespace frimble
