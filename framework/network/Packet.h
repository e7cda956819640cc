// The base types of the network layer: a packet (with the id its handler is found by), a packet
// header (which tells the channel how many bytes of packet follow it), and a packet handler. Packets
// and headers come from the reference pool; the channel gives back what it was handed once done.
#pragma once

#include "framework/core/ObjectRef.h"
#include "framework/core/ReferencePool.h"

namespace framework {

class Packet : public IReference {
public:
    virtual int Id() const = 0;
};

class IPacketHeader : public IReference {
public:
    // Bytes of packet after the header; negative is invalid.
    virtual int PacketLength() const = 0;
};

// Handles the received packets of one id; the sender is the channel (a NetworkChannel).
class IPacketHandler {
public:
    virtual ~IPacketHandler() = default;
    virtual int Id() const = 0;
    virtual void Handle(const ObjectRef& sender, Packet& packet) = 0;
};

}  // namespace framework
