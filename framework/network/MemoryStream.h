// A growable byte buffer with a read/write position: what a network channel helper writes an
// outgoing packet into and reads a received header or packet from. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace framework {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(size_t capacity) { bytes_.reserve(capacity); }

    const uint8_t* Data() const { return bytes_.data(); }
    size_t Length() const { return bytes_.size(); }
    // Grows with zero bytes or cuts; the position stays within the new length.
    void SetLength(size_t length);
    size_t Capacity() const { return bytes_.capacity(); }
    size_t Position() const { return position_; }
    // Clamped to the length.
    void SetPosition(size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - position_; }
    // Empty, position 0; the memory is kept for reuse.
    void Clear();
    // Replaces the contents with a copy of `data`, position 0.
    void Assign(const uint8_t* data, size_t size);

    // Writes at the position (overwriting, then growing) and moves past what was written.
    void Write(const void* data, size_t size);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    // Copies up to `size` bytes from the position; answers how many.
    size_t Read(void* out, size_t size);
    // False, and nothing consumed, when fewer than four bytes remain.
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace framework
