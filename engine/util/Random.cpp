/*
 * Produces repeatable random numbers with the xoshiro256** generator, its state filled from one
 * seed by SplitMix64. Both Range functions and value() draw from NextUInt64, so each draw shifts
 * what later calls return. Random offers one shared source, which the command line can seed.
 */
#include "engine/util/Random.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, as a shift by 64 is undefined.
constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::InitState(uint64_t seed) {
    uint64_t sm = seed;
    // The four words come out distinct, so the state can not be all zero, from which the generator
    // would only ever give zeros.
    for (uint64_t& word : s_)
        word = SplitMix64(sm);
}

uint64_t RandomSource::NextUInt64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes; the steps below depend on their order.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range draws nothing, so the sequence does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first: the full int range spans 4294967295, too much for an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift with rejection of the short low band: unbiased for every span.
    uint64_t x = NextUInt64();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * span;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < span) {
        // This is 2^64 mod span. For span 6 it is 4, so low parts 0 to 3 are drawn again.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            x = NextUInt64();
            m = static_cast<unsigned __int128>(x) * span;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float RandomSource::value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both exact results.
    constexpr float kSteps = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextUInt64() >> 40) / kSteps;
}

float RandomSource::Range(float a, float b) {
    const float t = value();
    // Written as a weighted sum so that t = 1 gives b exactly, not a + (b - a).
    const float v = a * (1.0f - t) + b * t;
    // Rounding can push the sum just past an end; the bounds are sorted, so a > b works too.
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

namespace Random {

RandomSource& Global() {
    static RandomSource source;
    return source;
}

void InitState(uint64_t seed) {
    Global().InitState(seed);
}

bool SeedFromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view text;
        if (arg == "--seed") {
            if (i + 1 >= argc) {
                Log::Error("--seed needs a number.");
                return false;
            }
            text = argv[i + 1] ? argv[i + 1] : "";
        } else if (arg.rfind("--seed=", 0) == 0) {
            text = arg.substr(7);
        } else {
            continue;
        }
        uint64_t seed = 0;
        // The whole text must be used up: "12x" fails, and so does "-1".
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            Log::Error("--seed '{0}' is not a whole number; the seed stays as it was.", text);
            return false;
        }
        InitState(seed);
        return true;
    }
    return false;
}

}  // namespace Random
}  // namespace engine
