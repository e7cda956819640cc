/*
 * Pins down the random source: its exact sequence for a seed, the bounds of its int and float
 * ranges, and seeding the global source from the command line. The seeds are fixed, so the
 * statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"

using namespace engine;

TEST(RandomTest, SeedFixesTheSequenceOnEveryMachine) {
    // Pinned outputs: a change to the generator or its seeding would silently change every
    // recorded run, so it has to show up here.
    RandomSource r(42);
    EXPECT_EQ(r.NextUInt64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.NextUInt64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(r.NextUInt64(), 0xae17533239e499a1ull);

    RandomSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One difference in 100 draws is enough, as two sequences may agree on a value by chance.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // The source is 100 draws along by now; InitState has to restart it as if newly made.
    a.InitState(42);
    EXPECT_EQ(a.NextUInt64(), 0x15780b2e0c2ec716ull);
}

TEST(RandomTest, IntRangeExcludesItsMaximumAndReachesEveryValue) {
    RandomSource r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-20, 20);
        ASSERT_GE(v, -20);
        ASSERT_LT(v, 20);
        seen.insert(v);
    }
    // -20 to 19 makes 40 values, each drawn about 50 times in 2000 tries.
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(r.Range(5, 6), 5);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    EXPECT_EQ(r.Range(9, 3), 9);
    // The span is 2^32 - 1, which overflows a signed 32-bit subtraction.
    int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomSource r(3);
    // Both start at the far end, so the first draw replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.Range(0.1f, 0.7f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.7f);
        float g = r.Range(2.0f, -2.0f);  // reversed bounds
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 2.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(3.5f, 3.5f), 3.5f);
}

TEST(RandomTest, GlobalSourceTakesTheSeedFromTheCommandLine) {
    const char* spaced[] = {"frimble", "--headless", "--seed", "42"};
    EXPECT_TRUE(Random::SeedFromCommandLine(4, spaced));
    EXPECT_EQ(Random::Global().NextUInt64(), 0x15780b2e0c2ec716ull);
    const char* joined[] = {"frimble", "--seed=42"};
    EXPECT_TRUE(Random::SeedFromCommandLine(2, joined));
    // This leaves the source one draw into seed 42, which is why the last check expects that
    // seed's second output.
    EXPECT_EQ(Random::Global().NextUInt64(), 0x15780b2e0c2ec716ull);

    const char* none[] = {"frimble", "--headless"};
    EXPECT_FALSE(Random::SeedFromCommandLine(2, none));
    const char* bad[] = {"frimble", "--seed", "4x2"};
    EXPECT_FALSE(Random::SeedFromCommandLine(3, bad));
    const char* missing[] = {"frimble", "--seed"};
    EXPECT_FALSE(Random::SeedFromCommandLine(2, missing));
    // Neither malformed form touched the sequence.
    EXPECT_EQ(Random::Global().NextUInt64(), 0x6104d9866d113a7eull);
}
