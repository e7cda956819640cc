// The player's stars over all levels as the star screens show them: "earned/possible", "0/0"
// without a star component.
#pragma once

#include <string>

namespace frimble {

std::string StarTotalText();

}  // namespace frimble
