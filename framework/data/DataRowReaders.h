// Readers for the two forms of a data row, for the row classes to read their columns in order.
//
// Text form: a row line is cut at every tab (empty cells count) and every cell loses all leading and
// trailing '"'. Cell 0 is the marker column and cell 2 a comment column (neither is read), cell 1
// is the id, cells 3... the columns. Int: a decimal integer with an optional sign; float: a decimal
// number with '.'; bool: "True" or "False" in any case; text: the trimmed cell as it stands.
//
// Binary form: the fields follow each other in column order, id first. Int: the 7-bit encoding
// (seven bits a byte, lowest first, the high bit set on all bytes but the last; one to five bytes);
// float: four bytes little-endian IEEE 754; bool: one byte, non-zero is true; text: its byte length
// in the 7-bit encoding, then that many bytes of UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace framework {

// A cell (text form) or field (binary form) that could not be read; `index` is its number, 0 first.
class DataRowError : public GameFrameworkException {
public:
    DataRowError(size_t index, const std::string& message) : GameFrameworkException(message), index_(index) {}
    size_t index() const { return index_; }

private:
    size_t index_;
};

class DataRowTextReader {
public:
    explicit DataRowTextReader(std::string_view line);

    size_t CellCount() const { return cells_.size(); }
    // The trimmed cell; raises DataRowError when there is no such cell.
    std::string_view Cell(size_t index) const;
    // The cell the next Read takes.
    size_t Position() const { return position_; }
    void Skip(size_t count = 1) { position_ += count; }

    int32_t ReadInt();
    int64_t ReadInt64();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();

    // Removes every leading and trailing '"'.
    static std::string_view TrimCell(std::string_view cell);

private:
    std::string_view Next(const char* kind);
    template <class T>
    T ReadAs(bool (*parse)(std::string_view, T&), const char* kind);
    [[noreturn]] void Fail(size_t index, std::string_view cell, const char* kind) const;

    std::vector<std::string_view> cells_;
    size_t position_ = 0;
};

class DataRowBinaryReader {
public:
    DataRowBinaryReader(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}

    size_t Position() const { return position_; }
    size_t Remaining() const { return length_ - position_; }
    // The field the next Read takes.
    size_t FieldIndex() const { return field_; }

    int32_t Read7BitEncodedInt32();
    int64_t Read7BitEncodedInt64();
    uint8_t ReadByte();
    bool ReadBoolean();
    int32_t ReadInt32();  // four bytes little-endian
    int64_t ReadInt64();  // eight bytes little-endian
    float ReadSingle();
    double ReadDouble();
    std::string ReadString();

    // The column kinds of the table rules.
    int32_t ReadInt() { return Read7BitEncodedInt32(); }
    float ReadFloat() { return ReadSingle(); }
    bool ReadBool() { return ReadBoolean(); }

private:
    const uint8_t* Take(size_t count, const char* kind);
    uint64_t Read7Bit(int bits, const char* kind);

    const uint8_t* bytes_;
    size_t length_;
    size_t position_ = 0;
    size_t field_ = 0;
};

// Writes records the binary reader reads (tools that make binary tables, tests).
class DataRowBinaryWriter {
public:
    void Write7BitEncodedInt32(int32_t value);
    void Write7BitEncodedInt64(int64_t value);
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    void WriteBoolean(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteBytes(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Write7Bit(uint64_t value);
    std::vector<uint8_t> bytes_;
};

}  // namespace framework
