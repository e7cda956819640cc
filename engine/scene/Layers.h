// Layer names and ids (0..31). The game's layers are defined here so that every tool agrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
inline constexpr int kCount = 32;
// Id of a named layer, -1 when no layer has that name.
int NameToLayer(std::string_view name);
// Name of a layer id, "" when unnamed or out of range.
std::string LayerToName(int layer);
// Names (or renames) a layer; false for an id out of range.
bool Define(int layer, std::string_view name);
inline uint32_t Mask(int layer) {
    return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
}
}  // namespace Layers

}  // namespace engine
