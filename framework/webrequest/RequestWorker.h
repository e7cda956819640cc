// One background thread that runs the jobs of a web request or download manager in the order they
// were posted, and a locked queue that carries their results back to the main thread. Destroying
// the worker asks a running job to stop, joins the thread and drops the jobs not started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace framework {

class RequestWorker {
public:
    // `stopping` turns true when the worker is being destroyed: a long job should give up then.
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    RequestWorker() = default;
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;

    void Post(Job job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

template <class T>
class ResultQueue {
public:
    void Push(T result) {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
    // Everything pushed so far, in push order; swaps into `out` so a caller can reuse its buffer.
    void TakeAll(std::vector<T>& out) {
        out.clear();
        std::lock_guard lock(mutex_);
        out.swap(results_);
    }

private:
    std::mutex mutex_;
    std::vector<T> results_;
};

// Moves the value of `key` out of `map` into `out` and erases it; false when there is none (a
// request removed before its result came back).
template <class Map>
bool TakeEntry(Map& map, const typename Map::key_type& key, typename Map::mapped_type& out) {
    auto it = map.find(key);
    if (it == map.end())
        return false;
    out = std::move(it->second);
    map.erase(it);
    return true;
}

}  // namespace framework
