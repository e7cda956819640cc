// The game's random numbers: a seeded generator of our own (xoshiro256**, seeded through
// splitmix64), so a seed gives the same sequence on every machine and build, and the global
// source that gameplay draws from, reseeded from the command line's --seed.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = kDefaultSeed) { InitState(seed); }

    static constexpr uint64_t kDefaultSeed = 0x5EEDF00Dull;

    void InitState(uint64_t seed);
    uint64_t NextUInt64();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [a, b], both ends reachable; the bounds may come in either order.
    float Range(float a, float b);
    // Uniform in [0, 1], both ends reachable.
    float value();

private:
    uint64_t s_[4] = {};
};

// The global source, the one the game's code draws from. Main thread only.
namespace Random {
RandomSource& Global();
void InitState(uint64_t seed);
inline int Range(int minInclusive, int maxExclusive) {
    return Global().Range(minInclusive, maxExclusive);
}
inline float Range(float a, float b) {
    return Global().Range(a, b);
}
inline float value() {
    return Global().value();
}
// Reseeds the global source from "--seed N" or "--seed=N" when present; true when it did. A
// malformed value is reported and leaves the seed as it was.
bool SeedFromCommandLine(int argc, const char* const* argv);
}  // namespace Random

}  // namespace engine
