// The worker threads behind SwitchToThreadPool: a thread is started whenever every worker is busy
// (a worker may sleep in a loop for the life of the world), and all are joined when the pool stops.
#pragma once

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine {

class TaskScheduler;

namespace detail {

struct TaskPromiseBase;

struct PoolJob {
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr;
};

class ThreadPool {
public:
    explicit ThreadPool(TaskScheduler& owner) : owner_(owner) {}
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Resumes the job on a worker; after Stop the job only waits in the queue.
    void Post(PoolJob job);
    // Wakes sleeping workers (their sleeps return false), joins every worker and hands back the
    // jobs that never ran. Jobs posted later are kept too and come back from TakeJobs.
    std::vector<PoolJob> Stop();
    std::vector<PoolJob> TakeJobs();

    // Sleeps the calling worker; false when the token was cancelled or the pool stops first.
    bool Sleep(std::chrono::milliseconds duration, const CancellationToken& token);

    size_t threadCount() const;
    // The pool of the calling worker thread, if it is one.
    static ThreadPool* Current();

private:
    void WorkerMain();

    TaskScheduler& owner_;
    mutable std::mutex mutex_;
    std::condition_variable jobsChanged_;
    std::condition_variable stopping_;
    std::deque<PoolJob> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopped_ = false;
};

}  // namespace detail
}  // namespace engine
