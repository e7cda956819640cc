/*
 * Packs id and length into one word and back by shifts, so the host's byte order does not matter.
 */
#include "game/services/network/PacketHeaderBase.h"

namespace frimble {

bool PacketHeaderBase::Encode(uint8_t out[kLength]) const {
    if (id_ < 1 || id_ > kMaxId || packetLength_ < 0 || packetLength_ > kMaxPacketLength)
        return false;
    // The check above keeps the fields apart: id 2, length 10 gives 0x0200000A, sent as 0A 00 00
    // 02.
    const uint32_t word = (static_cast<uint32_t>(id_) << 24) | static_cast<uint32_t>(packetLength_);
    for (int i = 0; i < kLength; ++i)
        out[i] = static_cast<uint8_t>(word >> (8 * i));
    return true;
}

void PacketHeaderBase::Decode(const uint8_t in[kLength]) {
    uint32_t word = 0;
    for (int i = 0; i < kLength; ++i)
        word |= static_cast<uint32_t>(in[i]) << (8 * i);
    id_ = static_cast<int>(word >> 24);
    packetLength_ = static_cast<int>(word & 0xffffff);
}

}  // namespace frimble
