// The 4-byte header in front of every packet on the packet channel: one little-endian 32-bit word
// whose top 8 bits are the packet's id (1 to 255) and whose low 24 bits are the number of bytes of
// packet that follow the header (the 4-byte body length and the body).
#pragma once

#include <cstdint>

#include "framework/network/Packet.h"
#include "game/services/network/PacketType.h"

namespace frimble {

class PacketHeaderBase : public framework::IPacketHeader {
public:
    static constexpr int kLength = 4;
    static constexpr int kMaxId = 0xff;
    static constexpr int kMaxPacketLength = 0xffffff;

    virtual frimble::PacketType PacketType() const = 0;

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    int PacketLength() const override { return packetLength_; }
    void SetPacketLength(int length) { packetLength_ = length; }
    bool IsValid() const {
        return PacketType() != frimble::PacketType::Undefined && id_ > 0 && packetLength_ >= 0;
    }
    void Clear() override {
        id_ = 0;
        packetLength_ = 0;
    }

    // The header word; false when the id or the length does not fit it.
    bool Encode(uint8_t out[kLength]) const;
    void Decode(const uint8_t in[kLength]);

private:
    int id_ = 0;
    int packetLength_ = 0;
};

class CSPacketHeader final : public PacketHeaderBase {
public:
    frimble::PacketType PacketType() const override { return frimble::PacketType::ClientToServer; }
};

class SCPacketHeader final : public PacketHeaderBase {
public:
    frimble::PacketType PacketType() const override { return frimble::PacketType::ServerToClient; }
};

}  // namespace frimble
