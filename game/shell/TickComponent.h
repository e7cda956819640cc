// A counter kept running on a worker thread: every 20 ms it adds one, wrapping at 10000. Nothing
// reads it. The worker touches only the shared counter, never an engine object, and ends (joined
// by the world's thread pool) when the world shuts down. Two test operations that nothing calls: a
// dedicated thread with the same loop, joined when the component goes, and a batch of jobs.
#pragma once

#include <atomic>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/async/Task.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

// The counter, 0..9999. Written by one thread; readable from any (relaxed, no lock).
class TickCounter {
public:
    static constexpr int kWrap = 10000;

    int TickCount() const { return tickCount_.load(std::memory_order_relaxed); }
    // A different value is stored modulo 10000 (negative values wrap into 0..9999 too); the same
    // value changes nothing.
    void SetTickCount(int value);
    // tickCount + 1, so that 9999 is followed by 0.
    void Step() { SetTickCount(TickCount() + 1); }

private:
    std::atomic<int> tickCount_{0};
};

// One job of JobTest: `c` becomes the square root of `a`, computed 10000 times over.
struct TestJob {
    int a = 0;
    int b = 0;
    float c = 0.0f;
    void Execute();
};

class TickComponent : public framework::FrameworkComponent {
public:
    static constexpr int kTickMilliseconds = 20;
    static constexpr int testCount = 10000;

    TickComponent() { SetFrameMessages(0); }
    ~TickComponent() override;

    int TickCount() const { return counter_->TickCount(); }
    void SetTickCount(int value) { counter_->SetTickCount(value); }
    const std::shared_ptr<TickCounter>& Counter() const { return counter_; }

    // Starts a dedicated thread with the same 20 ms loop; a second call does nothing while one runs.
    void Test();
    bool TestThreadRunning() const { return testThread_.joinable(); }
    // Runs `count` jobs (a = b = 100) on the hardware's threads, waits for all and hands them back.
    static std::vector<TestJob> JobTest(int count = testCount);

    // The loop: on a worker of the world's thread pool, step the counter, then sleep 20 ms, until
    // the world shuts down.
    static engine::Task<void> Tick(std::shared_ptr<TickCounter> counter);

protected:
    void OnAwake() override;

private:
    std::shared_ptr<TickCounter> counter_ = std::make_shared<TickCounter>();
    std::jthread testThread_;
};

}  // namespace frimble
