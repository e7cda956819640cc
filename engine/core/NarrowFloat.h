// A double read from outside (a JSON number) made a float: only when a float can hold it. A finite
// double beyond float's range has no float, and converting it anyway is undefined behaviour.
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// False (and `out` untouched) for a value that is not finite or lies beyond float's range.
inline bool NarrowToFloat(double value, float& out) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace engine
