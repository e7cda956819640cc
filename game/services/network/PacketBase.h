// The base of the game's packets: a pooled framework packet whose body is a protocol-buffers
// message. Fields a newer server sends that this build does not know are kept with the message
// (its extension object) and go back out unchanged when it is sent again.
#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "framework/network/Packet.h"
#include "game/services/network/PacketType.h"

namespace frimble {

class PacketBase : public framework::Packet {
public:
    virtual frimble::PacketType PacketType() const = 0;
    // The body, read and written by the channel helper.
    virtual google::protobuf::Message& Message() = 0;
    const google::protobuf::Message& Message() const { return const_cast<PacketBase*>(this)->Message(); }

    // The unknown fields received with the body; null when there are none and `createIfMissing`
    // is false.
    google::protobuf::UnknownFieldSet* GetExtensionObject(bool createIfMissing);

    // Back to the pool empty: a reused packet carries nothing of the one before it.
    void Clear() override { Message().Clear(); }
};

class CSPacketBase : public PacketBase {
public:
    frimble::PacketType PacketType() const override { return frimble::PacketType::ClientToServer; }
};

class SCPacketBase : public PacketBase {
public:
    frimble::PacketType PacketType() const override { return frimble::PacketType::ServerToClient; }
};

}  // namespace frimble
