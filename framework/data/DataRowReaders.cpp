/*
 * Decodes and encodes the cells of data rows, as text or as bytes. Both readers keep a cursor that
 * each read moves on, so a row class must read its columns in the stored order. Text reads go
 * through Next and a parse function, binary reads through Take, which does the bounds check for
 * all of them. Failures leave as DataRowError carrying the cell or field number. The writer
 * mirrors the binary reader byte for byte.
 */
#include "framework/data/DataRowReaders.h"

#include <cstring>

#include "framework/core/Log.h"
#include "framework/core/Text.h"

namespace framework {

// The cells are views into line, not copies, so the text behind it must outlive the reader.
DataRowTextReader::DataRowTextReader(std::string_view line) {
    Utility::Text::Split(line, '\t', cells_);
    for (std::string_view& cell : cells_)
        cell = TrimCell(cell);
}

std::string_view DataRowTextReader::TrimCell(std::string_view cell) {
    size_t begin = cell.find_first_not_of('"');
    // A cell made up of quotes alone, or an empty one, has no other character to keep and becomes
    // empty.
    if (begin == std::string_view::npos)
        return {};
    size_t end = cell.find_last_not_of('"');
    // Inner quotes stay: "a"b" with its outer quotes becomes a"b.
    return cell.substr(begin, end - begin + 1);
}

std::string_view DataRowTextReader::Cell(size_t index) const {
    if (index >= cells_.size())
        throw DataRowError(index,
                           Log::Format("cell {0} is missing (the row has {1} cells)", index, cells_.size()));
    return cells_[index];
}

std::string_view DataRowTextReader::Next(const char* kind) {
    // The position moves on even when the cell is missing or fails to parse, which is why ReadAs
    // reports position_ - 1.
    size_t index = position_++;
    if (index >= cells_.size())
        throw DataRowError(index, Log::Format("cell {0} ({1}) is missing (the row has {2} cells)", index,
                                              kind, cells_.size()));
    return cells_[index];
}

void DataRowTextReader::Fail(size_t index, std::string_view cell, const char* kind) const {
    throw DataRowError(index, Log::Format("cell {0} '{1}' is not {2}", index, cell, kind));
}

template <class T>
T DataRowTextReader::ReadAs(bool (*parse)(std::string_view, T&), const char* kind) {
    std::string_view cell = Next(kind);
    T value{};
    if (!parse(cell, value))
        Fail(position_ - 1, cell, kind);
    return value;
}

int32_t DataRowTextReader::ReadInt() {
    return ReadAs(&Utility::Text::TryParseInt, "an int");
}

int64_t DataRowTextReader::ReadInt64() {
    return ReadAs(&Utility::Text::TryParseInt64, "a 64-bit int");
}

float DataRowTextReader::ReadFloat() {
    return ReadAs(&Utility::Text::TryParseFloat, "a float");
}

bool DataRowTextReader::ReadBool() {
    return ReadAs(&Utility::Text::TryParseBool, "a bool (True or False)");
}

std::string DataRowTextReader::ReadString() {
    return std::string(Next("a text"));
}

const uint8_t* DataRowBinaryReader::Take(size_t count, const char* kind) {
    // Comparing with the bytes left, rather than adding count to position_, cannot overflow on a
    // huge count read from the data. On failure the position stays put.
    if (count > Remaining())
        throw DataRowError(field_,
                           Log::Format("field {0} ({1}) needs {2} bytes at byte {3}, but the record ends "
                                       "after {4}",
                                       field_, kind, count, position_, Remaining()));
    const uint8_t* at = bytes_ + position_;
    position_ += count;
    return at;
}

// Collects seven bits a byte, lowest group first, until a byte has its high bit clear. The bytes
// AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
uint64_t DataRowBinaryReader::Read7Bit(int bits, const char* kind) {
    // Rounds up to whole groups: 32 bits allow 5 bytes, 64 bits allow 10.
    const int maxBytes = (bits + 6) / 7;
    uint64_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
        uint8_t byte = *Take(1, kind);
        const int shift = 7 * i;
        // The last byte may only carry the bits that are left.
        if (i == maxBytes - 1 && (byte & 0x7F) >> (bits - shift) != 0)
            break;
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    throw DataRowError(
        field_, Log::Format("field {0} ({1}) is not a valid {2}-bit 7-bit encoding", field_, kind, bits));
}

int32_t DataRowBinaryReader::Read7BitEncodedInt32() {
    auto value = static_cast<uint32_t>(Read7Bit(32, "a 7-bit encoded int"));
    // The field number rises only after a successful read, so an error names the field that
    // failed; the other reads keep the same order.
    ++field_;
    return static_cast<int32_t>(value);
}

int64_t DataRowBinaryReader::Read7BitEncodedInt64() {
    uint64_t value = Read7Bit(64, "a 7-bit encoded 64-bit int");
    ++field_;
    return static_cast<int64_t>(value);
}

uint8_t DataRowBinaryReader::ReadByte() {
    uint8_t value = *Take(1, "a byte");
    ++field_;
    return value;
}

bool DataRowBinaryReader::ReadBoolean() {
    bool value = *Take(1, "a bool") != 0;
    ++field_;
    return value;
}

namespace {
uint64_t LittleEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}
}  // namespace

int32_t DataRowBinaryReader::ReadInt32() {
    auto value = static_cast<uint32_t>(LittleEndian(Take(4, "a 32-bit int"), 4));
    ++field_;
    return static_cast<int32_t>(value);
}

int64_t DataRowBinaryReader::ReadInt64() {
    uint64_t value = LittleEndian(Take(8, "a 64-bit int"), 8);
    ++field_;
    return static_cast<int64_t>(value);
}

float DataRowBinaryReader::ReadSingle() {
    auto bits = static_cast<uint32_t>(LittleEndian(Take(4, "a float"), 4));
    float value;
    // Copies the bit pattern as it is; a cast would convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof(value));
    ++field_;
    return value;
}

double DataRowBinaryReader::ReadDouble() {
    uint64_t bits = LittleEndian(Take(8, "a double"), 8);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    ++field_;
    return value;
}

std::string DataRowBinaryReader::ReadString() {
    auto length = static_cast<uint32_t>(Read7Bit(32, "a text length"));
    // Length and text count as one field, so field_ rises once, after both. A length of zero is
    // valid even at the end of the record.
    const uint8_t* at = Take(length, "a text");
    ++field_;
    return std::string(reinterpret_cast<const char*>(at), length);
}

void DataRowBinaryWriter::Write7Bit(uint64_t value) {
    // Writes 300 as AC 02: the low seven bits with the high bit set, then 300 >> 7 = 2. Zero skips
    // the loop and still produces the one byte the reader needs.
    while (value >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(value));
}

void DataRowBinaryWriter::Write7BitEncodedInt32(int32_t value) {
    // Going through uint32_t keeps a negative value at five bytes, -1 being FF FF FF FF 0F. Direct
    // sign extension to 64 bits would write ten, which the 32-bit read refuses.
    Write7Bit(static_cast<uint32_t>(value));
}

void DataRowBinaryWriter::Write7BitEncodedInt64(int64_t value) {
    Write7Bit(static_cast<uint64_t>(value));
}

namespace {
void PutLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, size_t count) {
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

void DataRowBinaryWriter::WriteInt32(int32_t value) {
    PutLittleEndian(bytes_, static_cast<uint32_t>(value), 4);
}

void DataRowBinaryWriter::WriteInt64(int64_t value) {
    PutLittleEndian(bytes_, static_cast<uint64_t>(value), 8);
}

void DataRowBinaryWriter::WriteSingle(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    PutLittleEndian(bytes_, bits, 4);
}

void DataRowBinaryWriter::WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    PutLittleEndian(bytes_, bits, 8);
}

void DataRowBinaryWriter::WriteString(std::string_view value) {
    // The length counts bytes, not characters, as ReadString takes that many bytes.
    Write7Bit(value.size());
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

}  // namespace framework
