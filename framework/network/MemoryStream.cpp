/*
 * Implements a byte vector with one cursor shared by reads and writes, kept between zero and the
 * buffer's length. A write leaves the cursor behind the new bytes, so reading them back needs the
 * position moved first.
 */
#include "framework/network/MemoryStream.h"

#include <cstring>

namespace framework {

void MemoryStream::SetLength(size_t length) {
    bytes_.resize(length);
    if (position_ > length)
        position_ = length;
}

void MemoryStream::Clear() {
    bytes_.clear();
    position_ = 0;
}

void MemoryStream::Assign(const uint8_t* data, size_t size) {
    bytes_.assign(data, data + size);
    position_ = 0;
}

void MemoryStream::Write(const void* data, size_t size) {
    if (size == 0)
        return;
    // Bytes under the cursor are overwritten and the rest appended: with 10 bytes and position 8,
    // writing 4 grows the buffer to 12.
    if (position_ + size > bytes_.size())
        bytes_.resize(position_ + size);
    std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
}

void MemoryStream::WriteUInt32(uint32_t value) {
    // Shifting fixes the byte order whatever the host's own: 0x01020304 is stored as 04 03 02 01.
    const uint8_t le[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    Write(le, sizeof(le));
}

void MemoryStream::WriteInt32(int32_t value) {
    WriteUInt32(static_cast<uint32_t>(value));
}

size_t MemoryStream::Read(void* out, size_t size) {
    // A short read is no error: the caller compares the returned count with what it asked for.
    size_t count = size < Remaining() ? size : Remaining();
    if (count > 0)
        std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

bool MemoryStream::ReadUInt32(uint32_t& value) {
    if (Remaining() < 4)
        return false;
    const uint8_t* p = bytes_.data() + position_;
    value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    position_ += 4;
    return true;
}

bool MemoryStream::ReadInt32(int32_t& value) {
    uint32_t raw = 0;
    if (!ReadUInt32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

}  // namespace framework
