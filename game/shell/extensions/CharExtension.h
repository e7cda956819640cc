// Character helpers.
#pragma once

namespace frimble::CharExtension {

// The distance of the character's code from that of '0': a digit gives its value.
constexpr int ToInt(char c) {
    return c - '0';
}

}  // namespace frimble::CharExtension
