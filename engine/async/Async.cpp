/*
 * Finds the scheduler for a new wait, and lets a thread sleep in a way that cancellation can cut
 * short.
 */
#include "engine/async/Async.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
TaskScheduler* SchedulerForWait() {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler)
        Log::Error("A task wait needs a world; it ends at once.");
    return scheduler;
}
}  // namespace detail

bool SleepOnWorker(int milliseconds, const CancellationToken& token) {
    const auto duration = std::chrono::milliseconds(std::max(milliseconds, 0));
    if (detail::ThreadPool* pool = detail::ThreadPool::Current())
        return pool->Sleep(duration, token);
    // Not a pool thread: nothing can stop it early but the token.
    const auto deadline = std::chrono::steady_clock::now() + duration;
    // Sleeping at most 10 ms at a time bounds how late a cancel is noticed: 25 ms goes as roughly
    // 10, 10 and 5.
    while (std::chrono::steady_clock::now() < deadline) {
        if (token.IsCancellationRequested())
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            deadline - std::chrono::steady_clock::now(), std::chrono::milliseconds(10)));
    }
    // Catches a cancel during the last slice, or with a zero or negative time, which skips the
    // loop.
    return !token.IsCancellationRequested();
}

}  // namespace engine
