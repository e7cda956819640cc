/*
 * Builds the game's list from factories, so each registration takes a pooled packet or makes a
 * handler of its own.
 */
#include "game/services/network/PacketCatalogue.h"

#include "game/services/network/HeartBeatPackets.h"

namespace frimble {

PacketCatalogue PacketCatalogue::Game() {
    PacketCatalogue catalogue;
    catalogue.serverPackets.push_back(ServerPacketType::Of<SCHeartBeat>("SCHeartBeat"));
    catalogue.handlers.push_back([] { return std::make_unique<SCHeartBeatHandler>(); });
    return catalogue;
}

}  // namespace frimble
