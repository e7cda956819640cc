#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/TaskFrames.h"
#include "engine/loop/World.h"

using namespace engine;
using engine::detail::TaskFrames;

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

TEST(TaskFramesTest, AGivenBlockIsTakenAgainByTheNextFrameOfItsClassOnly) {
    void* first = TaskFrames::Take(200);
    TaskFrames::Give(first, 200);
    // 200 and 250 bytes share a class; 300 does not.
    void* again = TaskFrames::Take(250);
    EXPECT_EQ(again, first);
    void* other = TaskFrames::Take(300);
    EXPECT_NE(other, first);
    TaskFrames::Give(again, 250);
    TaskFrames::Give(other, 300);

    // Past the largest class, frames come from the heap and are not kept.
    const size_t made = TaskFrames::BlocksMade();
    void* large = TaskFrames::Take(TaskFrames::kLargest + 1);
    TaskFrames::Give(large, TaskFrames::kLargest + 1);
    EXPECT_EQ(TaskFrames::BlocksMade(), made);
}

TEST(TaskFramesTest, TasksAliveTogetherHaveFramesOfTheirOwnAndEndedOnesAreReused) {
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
    const size_t madeAfterFirstWave = TaskFrames::BlocksMade();
    for (int wave = 1; wave < 20; ++wave)
        runWave(wave * 10);
    EXPECT_EQ(resumed, 20 * 8);
    EXPECT_EQ(TaskFrames::BlocksMade(), madeAfterFirstWave);

    Task<int> doubled = Twice(21);
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_TRUE(doubled.IsSucceeded());
    EXPECT_EQ(doubled.GetResult(), 42);
}
