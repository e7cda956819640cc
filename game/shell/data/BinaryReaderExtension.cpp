/*
 * Builds engine values from a binary row by taking their fields off the reader one after another.
 * Each read moves the reader forward, so a row class must call these functions in the order its
 * columns are stored, and swapping two calls misreads everything after them.
 */
#include "game/shell/data/BinaryReaderExtension.h"

// Braced lists evaluate their elements left to right, so each value reads its fields in order.
namespace frimble::BinaryReaderExtension {

Color32 ReadColor32(framework::DataRowBinaryReader& reader) {
    // Passed as ordinary function arguments in parentheses, these reads could run in any order and
    // mix up the channels.
    return {reader.ReadByte(), reader.ReadByte(), reader.ReadByte(), reader.ReadByte()};
}

engine::Color ReadColor(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle()};
}

int64_t ReadDateTime(framework::DataRowBinaryReader& reader) {
    // The raw tick count is handed back unconverted, so the caller must not treat it as seconds or
    // Unix time.
    return reader.ReadInt64();
}

engine::Quaternion ReadQuaternion(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle()};
}

engine::Rect ReadRect(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle()};
}

engine::Vector2 ReadVector2(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle()};
}

engine::Vector3 ReadVector3(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle()};
}

engine::Vector4 ReadVector4(framework::DataRowBinaryReader& reader) {
    return {reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle(), reader.ReadSingle()};
}

}  // namespace frimble::BinaryReaderExtension
