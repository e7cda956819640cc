// Reads asset files on one worker thread and hands the results to the main thread in the
// AssetLoads phase of a later frame. A request made during frame N (or between frames N and N+1)
// completes in frame N+1, the main thread waiting for the worker there if it has not finished, so
// what a headless run sees never depends on thread timing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/async/InlineFunction.h"

namespace engine {

class World;

using AssetBytes = std::vector<std::uint8_t>;

inline std::string_view AsText(const AssetBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class AssetLoader {
public:
    using SuccessCallback = std::function<void(AssetBytes& bytes)>;
    using FailureCallback = std::function<void(const std::string& error)>;

    explicit AssetLoader(World& world);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Starts as AssetRoots::Default(); later requests use the new roots.
    void SetRoots(AssetRoots roots);
    const AssetRoots& roots() const { return *roots_; }

    // Reads the file of `path`. Exactly one callback runs, in a later frame; higher priorities are
    // read first and complete first among the requests of one frame, then in request order. A
    // refused name is logged at once and fails in the next frame like any other error. Returns the
    // request id (for Cancel).
    int Load(std::string path, int priority, SuccessCallback onSuccess, FailureCallback onFailure);

    // As Load, with `process(bytes, result, error)` run on the worker after the read (parsing, for
    // instance); false fails the request with `error`. `process` must not touch the world.
    template <class R>
    int LoadAs(std::string path, int priority, std::function<bool(AssetBytes&, R&, std::string&)> process,
               std::function<void(R&)> onSuccess, FailureCallback onFailure) {
        auto result = std::make_shared<R>();
        return Enqueue(
            std::move(path), priority,
            [result, process = std::move(process)](AssetBytes& bytes, std::string& error) {
                return process(bytes, *result, error);
            },
            [result, onSuccess = std::move(onSuccess)](AssetBytes&) {
                if (onSuccess)
                    onSuccess(*result);
            },
            std::move(onFailure));
    }

    // Runs `callback` in the AssetLoads phase of the next frame, ordered with the loads by
    // priority: for results that are already at hand but must still arrive later. A callback of a
    // few captures is kept in the request itself: posting one allocates nothing.
    using PostedCallback = InlineFunction<void()>;
    int Post(int priority, PostedCallback callback);

    // Forgets a request that has not completed: none of its callbacks will run. False when the id
    // is unknown or already completed.
    bool Cancel(int id);

    // Requests not completed yet.
    size_t pendingCount() const { return requests_.size(); }

private:
    using Process = std::function<bool(AssetBytes&, std::string&)>;
    struct Request;

    int Enqueue(std::string path, int priority, Process process, SuccessCallback onSuccess,
                FailureCallback onFailure);
    int Add(std::shared_ptr<Request> request);
    void StartWorker();
    void WorkerLoop();
    void CompleteFinished();
    static void Read(Request& request);

    World& world_;
    int hook_ = 0;
    std::shared_ptr<const AssetRoots> roots_;
    int nextId_ = 0;
    uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Request>> requests_;    // main thread, in request order
    std::vector<std::shared_ptr<Request>> completing_;  // the batch being delivered now
    std::vector<std::shared_ptr<Request>> batch_;       // the next batch, gathered
    std::vector<std::shared_ptr<Request>> spare_;       // delivered posts, ready for reuse

    std::mutex mutex_;  // guards queue_, the state of every request, stop_
    std::condition_variable workCv_;
    std::condition_variable doneCv_;
    std::vector<std::shared_ptr<Request>> queue_;  // waiting for the worker
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
