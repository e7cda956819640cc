/*
 * Runs posted jobs one by one on a thread that the first Post starts and the destructor joins.
 */
#include "framework/webrequest/RequestWorker.h"

namespace framework {

RequestWorker::~RequestWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so Run cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void RequestWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void RequestWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so Post does not wait for a long job.
        job(stopping_);
    }
}

}  // namespace framework
