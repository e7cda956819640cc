// Reads a designed level's road ids from the Level table's text form ("70201_70302_70401").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace frimble::LevelEntityIdText {

// The ids in road order; nothing (with the bad piece logged) when a piece between underscores is
// not a decimal integer, so a damaged row builds no level rather than a wrong one.
std::optional<std::vector<int>> Parse(std::string_view text);

}  // namespace frimble::LevelEntityIdText
