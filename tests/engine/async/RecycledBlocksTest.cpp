#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/RecycledBlocks.h"
#include "engine/loop/World.h"

#ifdef FRIMBLE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;
using engine::detail::RecycledBlocks;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fills a local array with its own pattern, waits a frame (so several such frames are alive at
// once), then answers whether the pattern is still whole.
Task<bool> KeepsItsLocals(int seed, int* resumed) {
    std::array<int, 64> locals{};
    for (size_t i = 0; i < locals.size(); ++i)
        locals[i] = seed * 1000 + static_cast<int>(i);
    co_await NextFrame();
    ++*resumed;
    for (size_t i = 0; i < locals.size(); ++i)
        if (locals[i] != seed * 1000 + static_cast<int>(i))
            co_return false;
    co_return true;
}

Task<int> Twice(int value) {
    co_await NextFrame();
    co_return value * 2;
}

}  // namespace

TEST(RecycledBlocksTest, AGivenBlockIsTakenAgainByTheNextBlockOfItsClassOnly) {
    void* first = RecycledBlocks::Take(200);
    RecycledBlocks::Give(first, 200);
    // 200 and 250 bytes share a class; 300 does not.
    void* again = RecycledBlocks::Take(250);
    EXPECT_EQ(again, first);
    void* other = RecycledBlocks::Take(300);
    EXPECT_NE(other, first);
    RecycledBlocks::Give(again, 250);
    RecycledBlocks::Give(other, 300);

    // Past the largest class, frames come from the heap and are not kept.
    const size_t made = RecycledBlocks::BlocksMade();
    void* large = RecycledBlocks::Take(RecycledBlocks::kLargest + 1);
    RecycledBlocks::Give(large, RecycledBlocks::kLargest + 1);
    EXPECT_EQ(RecycledBlocks::BlocksMade(), made);
}

TEST(RecycledBlocksTest, TasksAliveTogetherHaveFramesOfTheirOwnAndEndedOnesAreReused) {
    World world;
    int resumed = 0;
    auto runWave = [&](int firstSeed) {
        std::vector<Task<bool>> tasks;
        for (int i = 0; i < 8; ++i)
            tasks.push_back(KeepsItsLocals(firstSeed + i, &resumed));
        world.Step(kFrame);
        world.Step(kFrame);
        for (Task<bool>& task : tasks) {
            ASSERT_TRUE(task.IsSucceeded());
            EXPECT_TRUE(task.GetResult());
        }
    };
    runWave(1);
    const size_t madeAfterFirstWave = RecycledBlocks::BlocksMade();
    for (int wave = 1; wave < 20; ++wave)
        runWave(wave * 10);
    EXPECT_EQ(resumed, 20 * 8);
    EXPECT_EQ(RecycledBlocks::BlocksMade(), madeAfterFirstWave);

    Task<int> doubled = Twice(21);
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_TRUE(doubled.IsSucceeded());
    EXPECT_EQ(doubled.GetResult(), 42);
}

// Cancel and recreate, as a pooled popup does on every show: tokens still held by waits stay
// cancelled, each new source starts uncancelled, and the states of sources gone are reused.
TEST(RecycledBlocksTest, CancelAndRecreateKeepsOldTokensCancelledAndReusesGoneStates) {
    CancellationTokenSource source;
    std::vector<CancellationToken> held;
    for (int show = 0; show < 5; ++show) {
        held.push_back(source.Token());
        source.Cancel();
        source = CancellationTokenSource();
        EXPECT_FALSE(source.IsCancellationRequested());
    }
    for (const CancellationToken& token : held)
        EXPECT_TRUE(token.IsCancellationRequested());

    size_t made = 0;
    for (int show = 0; show < 50; ++show) {
        CancellationToken token = source.Token();
        EXPECT_FALSE(token.IsCancellationRequested());
        source.Cancel();
        EXPECT_TRUE(token.IsCancellationRequested());
        source = CancellationTokenSource();
        if (show == 1)
            made = RecycledBlocks::BlocksMade();
    }
    EXPECT_EQ(RecycledBlocks::BlocksMade(), made);
}

#ifdef FRIMBLE_ADDRESS_SANITIZER
// A frame used after its task ended is still reported: the kept block is poisoned past its link
// until it is handed out again.
TEST(RecycledBlocksTest, AKeptBlockIsPoisonedUntilItIsHandedOutAgain) {
    void* block = RecycledBlocks::Take(200);
    RecycledBlocks::Give(block, 200);
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 64));
    void* again = RecycledBlocks::Take(200);
    ASSERT_EQ(again, block);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 64));
    RecycledBlocks::Give(again, 200);
}
#endif
