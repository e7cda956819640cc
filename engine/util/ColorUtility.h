// Reads colours written as HTML hex text, as the game's theme tables store them.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine::ColorUtility {

// Accepts exactly "#RRGGBB" (alpha 1) and "#RRGGBBAA", hex digits in either case. Anything else
// returns false and leaves `out` as it was.
bool TryParseHtmlString(std::string_view text, Color& out);

}  // namespace engine::ColorUtility
