// The background tick counter: its wrapping writes, its worker counting on real time and ending when
// the world goes, the dedicated test thread joined with its component, and the job batch.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "game/shell/TickComponent.h"

using frimble::TickComponent;
using frimble::TickCounter;

TEST(TickCounter, WritesWrapAtTenThousandAndTheSameValueChangesNothing) {
    struct Case {
        int start, write, stored;
    };
    const Case cases[] = {
        {0, 12345, 2345}, {0, 9999, 9999}, {0, 10000, 0}, {5, -1, 9999}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        TickCounter counter;
        counter.SetTickCount(c.start);
        counter.SetTickCount(c.write);
        EXPECT_EQ(counter.TickCount(), c.stored) << c.start << " then " << c.write;
    }
    // The same value is not stored again: 12345 once stored as 2345 is no longer "the same".
    TickCounter counter;
    counter.SetTickCount(12345);
    counter.SetTickCount(2345);
    EXPECT_EQ(counter.TickCount(), 2345);
    counter.SetTickCount(9999);
    counter.Step();
    EXPECT_EQ(counter.TickCount(), 0) << "9999 is followed by 0";
}

TEST(TickComponent, CountsOnAWorkerUntilTheWorldGoes) {
    std::shared_ptr<TickCounter> counter;
    {
        engine::World world;
        auto& tick = world.CreateGameObject("Tick").AddComponent<TickComponent>();
        counter = tick.Counter();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (counter->TickCount() < 3 && std::chrono::steady_clock::now() < until) {
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(counter->TickCount(), 3) << "the worker counts without the frame loop's help";
    }
    // The world joined its workers: the counter stands still from now on.
    const int after = counter->TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(counter->TickCount(), after);
}

TEST(TickComponent, TheTestThreadCountsAndIsJoinedWithItsComponent) {
    std::shared_ptr<TickCounter> counter;
    {
        engine::World world;
        auto& tick = world.CreateGameObject("Tick").AddComponent<TickComponent>();
        counter = tick.Counter();
        tick.Test();
        EXPECT_TRUE(tick.TestThreadRunning());
        tick.Test();  // one thread only
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_GE(counter->TickCount(), 2);
    }
    const int after = counter->TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(counter->TickCount(), after);
}

TEST(TickComponent, EveryJobOfTheBatchRuns) {
    const auto jobs = TickComponent::JobTest(TickComponent::testCount);
    ASSERT_EQ(jobs.size(), static_cast<size_t>(TickComponent::testCount));
    for (const auto& job : jobs) {
        ASSERT_EQ(job.a, 100);
        ASSERT_FLOAT_EQ(job.c, 10.0f);
    }
    EXPECT_TRUE(TickComponent::JobTest(0).empty());
}
