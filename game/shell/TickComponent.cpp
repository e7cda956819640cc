/*
 * Steps a shared counter every 20 ms on a background thread, and offers a second looping thread
 * and a batch of parallel jobs as tests. The loops own the counter through a shared pointer and
 * never touch the component, so they do not depend on its lifetime to reach it.
 */
#include "game/shell/TickComponent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "engine/async/Async.h"

namespace frimble {

void TickCounter::SetTickCount(int value) {
    if (value == TickCount())
        return;
    // In C++ the remainder keeps the sign of the dividend, hence the added kWrap: -1 gives -1,
    // then 9999, while 10000 gives 0 and 12345 gives 2345.
    tickCount_.store(((value % kWrap) + kWrap) % kWrap, std::memory_order_relaxed);
}

void TestJob::Execute() {
    for (int i = 0; i < 10000; ++i)
        c = std::sqrt(static_cast<float>(a));
}

TickComponent::~TickComponent() {
    // The jthread asks its loop to stop and joins it.
    testThread_ = {};
}

void TickComponent::OnAwake() {
    engine::Forget(Tick(counter_));
}

engine::Task<void> TickComponent::Tick(std::shared_ptr<TickCounter> counter) {
    co_await engine::SwitchToThreadPool();
    // The first step comes before the first sleep, whereas the loop in Test waits 20 ms before its
    // first step.
    do {
        counter->Step();
    } while (engine::SleepOnWorker(kTickMilliseconds));
    co_await engine::SwitchToMainThread();
}

void TickComponent::Test() {
    if (testThread_.joinable())
        return;
    testThread_ = std::jthread([counter = counter_](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        for (;;) {
            // A stop request ends the wait at once; otherwise it times out after 20 ms.
            wake.wait_for(lock, stop, std::chrono::milliseconds(kTickMilliseconds), [] { return false; });
            if (stop.stop_requested())
                return;
            counter->Step();
        }
    });
}

std::vector<TestJob> TickComponent::JobTest(int count) {
    std::vector<TestJob> jobs(static_cast<size_t>(std::max(count, 0)), TestJob{100, 100, 0.0f});
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the number is unknown, so at least one worker is
    // started.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < workers; ++i)
            threads.emplace_back([&] {
                // The atomic increment gives each index to one thread only, so the jobs need no
                // lock. With 3 jobs, indices 0 to 2 are run and a thread that draws 3 or more
                // ends.
                for (size_t j = next++; j < jobs.size(); j = next++)
                    jobs[j].Execute();
            });
    }  // every thread is joined here
    return jobs;
}

}  // namespace frimble
