// What the game supplies to a network channel: the length of a packet header, the framing of
// outgoing packets, the parsing of received headers and packets, and the heartbeat. The channel
// calls it on the main thread, from its own calls and from the framework update.
#pragma once

#include "framework/core/ObjectRef.h"
#include "framework/network/MemoryStream.h"
#include "framework/network/Packet.h"

namespace framework {

class NetworkChannel;

class INetworkChannelHelper {
public:
    virtual ~INetworkChannelHelper() = default;

    // Bytes the channel reads before each packet and hands to DeserializePacketHeader.
    virtual int PacketHeaderLength() const = 0;
    // When the channel is made (register handlers, subscribe to the network events here).
    virtual void Initialize(NetworkChannel& channel) = 0;
    // When the channel is destroyed, after it closed.
    virtual void Shutdown() = 0;
    // After the socket is made, before it connects (socket options such as buffer sizes).
    virtual void PrepareForConnecting() = 0;
    // Sends one heartbeat packet through the channel; false when none was sent.
    virtual bool SendHeartBeat() = 0;
    // Writes the whole framed packet (header and body) into `destination`; false fails the send.
    // The channel gives the packet back to the pool afterwards unless the helper already did.
    virtual bool Serialize(Packet& packet, MemoryStream& destination) = 0;
    // `source` holds exactly PacketHeaderLength() bytes. Null fails the channel with a
    // deserialize error. `customErrorData`, when set, goes out as a NetworkCustomError event.
    virtual IPacketHeader* DeserializePacketHeader(MemoryStream& source, ObjectRef& customErrorData) = 0;
    // `source` holds exactly header.PacketLength() bytes. Null drops the packet (the helper says
    // why). The channel gives the header back to the pool afterwards unless the helper already did.
    virtual Packet* DeserializePacket(IPacketHeader& header, MemoryStream& source,
                                      ObjectRef& customErrorData) = 0;
};

}  // namespace framework
