// Number helpers: the level name used by analytics and the mission names.
#pragma once

#include <string>

namespace frimble::IntExtension {

// "Level_" and the level padded with "0" to at least four digits: 12 gives "Level_0012".
std::string ToLevelString(int level);

}  // namespace frimble::IntExtension
