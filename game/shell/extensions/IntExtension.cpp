/*
 * Formats a level number as a prefixed, zero-padded name.
 */
#include "game/shell/extensions/IntExtension.h"

namespace frimble::IntExtension {

std::string ToLevelString(int level) {
    std::string digits = std::to_string(level);
    // The subtraction is unsigned: with five digits, 4 - 5 would wrap to a huge count.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "Level_" + digits;
}

}  // namespace frimble::IntExtension
