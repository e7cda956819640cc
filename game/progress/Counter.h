// Arithmetic on the player's counters: a total that would leave the range of int stops at its
// edge instead of wrapping round, so a huge prize can never turn a wallet negative.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace frimble::Counter {

inline int Clamp(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int Add(int total, int count) {
    return Clamp(int64_t{total} + count);
}
inline int Sub(int total, int count) {
    return Clamp(int64_t{total} - count);
}
inline int Mul(int a, int b) {
    return Clamp(int64_t{a} * b);
}

}  // namespace frimble::Counter
