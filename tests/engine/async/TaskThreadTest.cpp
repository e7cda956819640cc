#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/async/Async.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Real threads are involved; the tests wait for a known state instead of sleeping a fixed time.
template <class F>
bool WaitFor(F&& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Trace {
    std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> ranOnWorker{false};
    bool backOnMain = false;
    int64_t backFrame = -1;
    FramePhase backPhase = FramePhase::Input;
    void Back() {
        backOnMain = std::this_thread::get_id() == main;
        backFrame = Time::frameCount();
        backPhase = World::Current()->phase();
    }
};

Task<int> RoundTrip(Trace* trace) {
    co_await SwitchToThreadPool();
    trace->ranOnWorker = std::this_thread::get_id() != trace->main;
    co_await SwitchToMainThread();
    trace->Back();
    co_return 3;
}

TEST(TaskThreadTest, SwitchesToAWorkerAndBackInTheNextTasksPhase) {
    World world;
    TaskScheduler& scheduler = world.Service<TaskScheduler>();
    world.Step(kFrame);
    Trace trace;
    Task<int> task = RoundTrip(&trace);
    // The worker queues the task for the main thread; nothing resumes it before a Tasks phase.
    ASSERT_TRUE(WaitFor([&] { return scheduler.pendingWaitCount() == 1; }));
    EXPECT_TRUE(trace.ranOnWorker);
    EXPECT_FALSE(task.IsCompleted());
    world.Step(kFrame);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.GetResult(), 3);
    EXPECT_TRUE(trace.backOnMain);
    EXPECT_EQ(trace.backFrame, 2);
    EXPECT_EQ(trace.backPhase, FramePhase::Tasks);
    // Already on the main thread, switching there does not wait.
    Trace again;
    struct Local {
        static Task<void> Stay(Trace* t) {
            co_await SwitchToMainThread();
            t->Back();
        }
    };
    Task<void> stay = Local::Stay(&again);
    EXPECT_TRUE(stay.IsSucceeded());
}

TEST(TaskThreadTest, AWaitStartedOnAWorkerIsFiledOnTheMainThread) {
    struct Local {
        static Task<void> Run(Trace* trace) {
            co_await SwitchToThreadPool();
            co_await Delay(1);
            trace->Back();
        }
    };
    World world;
    TaskScheduler& scheduler = world.Service<TaskScheduler>();
    Trace trace;
    Local::Run(&trace).Forget();
    ASSERT_TRUE(WaitFor([&] { return scheduler.pendingWaitCount() == 1; }));
    world.Step(kFrame);  // filed here; 1 ms counts from this frame
    EXPECT_EQ(trace.backFrame, -1);
    world.Step(kFrame);
    EXPECT_EQ(trace.backFrame, 2);
    EXPECT_TRUE(trace.backOnMain);
}

TEST(TaskThreadTest, AwaitingATaskThatFinishesOnAWorkerGivesItsResult) {
    struct Local {
        static Task<int> Child() {
            co_await SwitchToThreadPool();
            co_return 21;
        }
        static Task<int> Parent() {
            int v = co_await Child();  // may resume on the worker that finished the child
            co_await SwitchToMainThread();
            co_return v * 2;
        }
    };
    World world;
    for (int round = 0; round < 50; ++round) {
        Task<int> parent = Local::Parent();
        ASSERT_TRUE(WaitFor([&] {
            world.Step(kFrame);
            return parent.IsCompleted();
        }));
        ASSERT_TRUE(parent.IsSucceeded());
        EXPECT_EQ(parent.GetResult(), 42);
    }
}

// The flow-time worker: adds a real second at a time to an atomic while the game may be paused,
// and returns to the main thread when told to stop.
Task<void> CountSeconds(std::atomic<float>* seconds, const std::atomic<bool>* stop, Trace* trace) {
    co_await SwitchToThreadPool();
    while (SleepOnWorker(2)) {
        seconds->fetch_add(1.0f);  // one read-modify-write: a reset meeting it is never undone
        if (stop->load())
            break;
    }
    co_await SwitchToMainThread();
    trace->Back();
}

TEST(TaskThreadTest, AWorkerSleepLoopCountsRealTimeWhileTheGameIsPaused) {
    World world;
    Time::set_timeScale(0);
    std::atomic<float> seconds{0};
    std::atomic<bool> stop{false};
    Trace trace;
    CountSeconds(&seconds, &stop, &trace).Forget();
    ASSERT_TRUE(WaitFor([&] { return seconds.load() >= 3.0f; }));
    stop = true;
    ASSERT_TRUE(WaitFor([&] { return world.Service<TaskScheduler>().pendingWaitCount() == 1; }));
    world.Step(kFrame);
    EXPECT_TRUE(trace.backOnMain);
    EXPECT_EQ(world.Service<TaskScheduler>().workerThreadCount(), 1u);
}

TEST(TaskThreadTest, DestroyingTheWorldStopsWorkerLoopsAndFreesTheirFrames) {
    std::atomic<float> seconds{0};
    std::atomic<bool> stop{false};
    Trace trace;
    {
        World world;
        CountSeconds(&seconds, &stop, &trace).Forget();
        CountSeconds(&seconds, &stop, &trace).Forget();
        ASSERT_TRUE(WaitFor([&] { return seconds.load() >= 4.0f; }));
        EXPECT_EQ(world.Service<TaskScheduler>().workerThreadCount(), 2u);
    }
    // Their sleeps returned false; the tasks came back towards the main thread and were ended there.
    EXPECT_EQ(trace.backFrame, -1);
}

}  // namespace
