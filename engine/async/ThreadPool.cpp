/*
 * Runs posted coroutines on worker threads that are started on demand. One mutex guards the queue,
 * the idle count, the thread list and the stop flag. Idle workers wait on one condition variable
 * and sleeping ones on the other, so Stop signals both. Once the flag is set workers take no more
 * jobs, which leaves the queued ones for Stop and TakeJobs to hand back.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>

#include "engine/async/TaskScheduler.h"

namespace engine::detail {

namespace {
thread_local ThreadPool* t_pool = nullptr;
// A cancelled token is noticed this soon by a sleeping worker; stopping the pool wakes it at once.
constexpr std::chrono::milliseconds kTokenCheck{10};
}  // namespace

ThreadPool::~ThreadPool() {
    Stop();
}

ThreadPool* ThreadPool::Current() {
    return t_pool;
}

void ThreadPool::Post(PoolJob job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
    if (stopped_)
        return;
    // A notified worker counts as idle until it retakes the lock, but its job is still queued too,
    // so the comparison stays right: with two idle workers, a third unclaimed job starts a thread.
    if (jobs_.size() > idle_)
        threads_.emplace_back([this] { WorkerMain(); });
    else
        jobsChanged_.notify_one();
}

std::vector<PoolJob> ThreadPool::Stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        // Taken out of the member so the joins run without the mutex, which each worker needs in
        // order to see the flag and return.
        threads.swap(threads_);
    }
    jobsChanged_.notify_all();
    stopping_.notify_all();
    for (auto& t : threads)
        t.join();
    return TakeJobs();
}

std::vector<PoolJob> ThreadPool::TakeJobs() {
    std::lock_guard lock(mutex_);
    std::vector<PoolJob> out(jobs_.begin(), jobs_.end());
    jobs_.clear();
    return out;
}

size_t ThreadPool::threadCount() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

bool ThreadPool::Sleep(std::chrono::milliseconds duration, const CancellationToken& token) {
    // Real time on purpose: workers count wall-clock seconds, never game time.
    auto deadline = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped_ || token.IsCancellationRequested())
            return false;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return true;
        // A 25 ms sleep with a cancellable token waits in steps of about 10, 10 and 5 ms.
        auto until = token.CanBeCanceled() ? std::min(deadline, now + kTokenCheck) : deadline;
        stopping_.wait_until(lock, until);
    }
}

void ThreadPool::WorkerMain() {
    t_pool = this;
    SetWorkerScheduler(&owner_);
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        jobsChanged_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
        --idle_;
        if (stopped_)
            return;
        PoolJob job = jobs_.front();
        jobs_.pop_front();
        // The resumed coroutine may itself call Post or Sleep, and both lock this mutex.
        lock.unlock();
        job.handle.resume();
        lock.lock();
    }
}

}  // namespace engine::detail
