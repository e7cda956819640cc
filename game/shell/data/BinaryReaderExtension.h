// Readers of engine values from a binary data row record, for row classes whose columns hold them.
// Floats are four bytes little-endian each; a record that ends early raises the reader's error.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "framework/data/DataRowReaders.h"
#include "game/shell/data/Color32.h"

namespace frimble::BinaryReaderExtension {

Color32 ReadColor32(framework::DataRowBinaryReader& reader);      // four bytes r, g, b, a
engine::Color ReadColor(framework::DataRowBinaryReader& reader);  // four floats r, g, b, a
// One 64-bit tick count (100 ns units since the start of year 1), little-endian.
int64_t ReadDateTime(framework::DataRowBinaryReader& reader);
engine::Quaternion ReadQuaternion(framework::DataRowBinaryReader& reader);  // x, y, z, w
engine::Rect ReadRect(framework::DataRowBinaryReader& reader);              // x, y, width, height
engine::Vector2 ReadVector2(framework::DataRowBinaryReader& reader);
engine::Vector3 ReadVector3(framework::DataRowBinaryReader& reader);
engine::Vector4 ReadVector4(framework::DataRowBinaryReader& reader);

}  // namespace frimble::BinaryReaderExtension
