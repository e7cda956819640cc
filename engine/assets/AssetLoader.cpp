#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

struct AssetLoader::Request {
    enum class State { Queued, Running, Done };

    int id = 0;
    int priority = 0;
    uint64_t sequence = 0;
    int64_t frame = 0;  // frames begun when asked; completes in a frame after this one
    std::string path;
    std::shared_ptr<const AssetRoots> roots;
    Process process;
    SuccessCallback onSuccess;
    FailureCallback onFailure;
    PostedCallback posted;
    bool cancelled = false;  // main thread only
    bool delivered = false;  // main thread only

    // Written by whoever runs the request, read by the main thread once `state` is Done.
    State state = State::Queued;
    AssetBytes bytes;
    std::string error;
};

AssetLoader::AssetLoader(World& world)
    : world_(world), roots_(std::make_shared<const AssetRoots>(AssetRoots::Default())) {
    hook_ = world_.AddHook(FramePhase::AssetLoads, [this] { CompleteFinished(); });
}

AssetLoader::~AssetLoader() {
    world_.RemoveHook(hook_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    workCv_.notify_all();
    if (worker_.joinable())
        worker_.join();
    // Requests still waiting are dropped here, on the main thread, without calling back.
    requests_.clear();
}

void AssetLoader::SetRoots(AssetRoots roots) {
    roots_ = std::make_shared<const AssetRoots>(std::move(roots));
}

int AssetLoader::Load(std::string path, int priority, SuccessCallback onSuccess, FailureCallback onFailure) {
    return Enqueue(std::move(path), priority, nullptr, std::move(onSuccess), std::move(onFailure));
}

int AssetLoader::Enqueue(std::string path, int priority, Process process, SuccessCallback onSuccess,
                         FailureCallback onFailure) {
    auto request = std::make_shared<Request>();
    request->priority = priority;
    request->roots = roots_;
    request->process = std::move(process);
    request->onSuccess = std::move(onSuccess);
    request->onFailure = std::move(onFailure);
    std::string reason;
    if (!IsSafeAssetName(path, &reason)) {
        request->error = "Refused asset name '" + PrintableAssetName(path) + "': " + reason + ".";
        Log::Error("{0}", request->error);
        request->state = Request::State::Done;
    }
    request->path = std::move(path);
    return Add(std::move(request));
}

int AssetLoader::Post(int priority, PostedCallback callback) {
    std::shared_ptr<Request> request;
    if (spare_.empty()) {
        request = std::make_shared<Request>();
    } else {
        request = std::move(spare_.back());
        spare_.pop_back();
    }
    request->priority = priority;
    request->posted = std::move(callback);
    request->state = Request::State::Done;
    return Add(std::move(request));
}

int AssetLoader::Add(std::shared_ptr<Request> request) {
    request->id = ++nextId_;
    request->sequence = ++nextSequence_;
    request->frame = world_.time().frameCount;
    requests_.push_back(request);
    if (request->state == Request::State::Queued) {
        StartWorker();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(request);
        }
        workCv_.notify_one();
    }
    return request->id;
}

bool AssetLoader::Cancel(int id) {
    auto byId = [id](const auto& r) { return r->id == id; };
    auto it = std::find_if(requests_.begin(), requests_.end(), byId);
    if (it == requests_.end()) {
        // Completing in this phase: an earlier callback of the batch may still cancel it.
        auto c = std::find_if(completing_.begin(), completing_.end(), byId);
        if (c == completing_.end() || (*c)->cancelled || (*c)->delivered)
            return false;
        (*c)->cancelled = true;
        return true;
    }
    if ((*it)->cancelled)
        return false;
    Request& request = **it;
    request.cancelled = true;
    std::lock_guard lock(mutex_);
    if (request.state == Request::State::Queued) {
        std::erase(queue_, *it);
        request.state = Request::State::Done;
    }
    // A running request stays listed until the worker lets go of it, so that it is always freed
    // here on the main thread.
    return true;
}

void AssetLoader::StartWorker() {
    if (!worker_.joinable())
        worker_ = std::thread([this] { WorkerLoop(); });
}

void AssetLoader::WorkerLoop() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock lock(mutex_);
            workCv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_)
                return;
            auto best = std::min_element(queue_.begin(), queue_.end(), [](const auto& a, const auto& b) {
                return a->priority != b->priority ? a->priority > b->priority : a->sequence < b->sequence;
            });
            request = std::move(*best);
            queue_.erase(best);
            request->state = Request::State::Running;
        }
        Read(*request);
        {
            std::lock_guard lock(mutex_);
            request->state = Request::State::Done;
            request.reset();  // the main thread holds the last reference
        }
        doneCv_.notify_all();
    }
}

void AssetLoader::Read(Request& request) {
    try {
        std::string error;
        auto file = request.roots->Resolve(request.path, &error);
        if (!file) {
            request.error = std::move(error);
            return;
        }
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            request.error = "Asset '" + request.path + "' could not be opened.";
            return;
        }
        request.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            request.error = "Asset '" + request.path + "' could not be read.";
            request.bytes.clear();
            return;
        }
        if (request.process && !request.process(request.bytes, error)) {
            request.error = error.empty() ? "Asset '" + request.path + "' could not be processed." : error;
            request.bytes.clear();
        }
    } catch (const std::exception& e) {
        request.error = "Asset '" + request.path + "' failed: " + e.what();
        request.bytes.clear();
    }
}

void AssetLoader::CompleteFinished() {
    const int64_t frame = world_.time().frameCount;
    // batch_ keeps its storage from frame to frame (it trades places with completing_ below).
    batch_.clear();
    {
        std::unique_lock lock(mutex_);
        // Cancelled requests the worker has let go of leave now.
        std::erase_if(requests_,
                      [](const auto& r) { return r->cancelled && r->state == Request::State::Done; });
        for (const auto& r : requests_)
            if (!r->cancelled && r->frame < frame)
                batch_.push_back(r);
        if (batch_.empty())
            return;
        doneCv_.wait(lock, [this] {
            return std::all_of(batch_.begin(), batch_.end(),
                               [](const auto& r) { return r->state == Request::State::Done; });
        });
    }
    std::erase_if(requests_, [frame](const auto& r) { return !r->cancelled && r->frame < frame; });
    // Highest priority first, equal ones in request order: an insertion sort, which is stable and,
    // unlike std::stable_sort, needs no scratch buffer.
    for (size_t i = 1; i < batch_.size(); ++i)
        for (size_t j = i; j > 0 && batch_[j]->priority > batch_[j - 1]->priority; --j)
            std::swap(batch_[j], batch_[j - 1]);
    completing_.swap(batch_);
    for (size_t i = 0; i < completing_.size(); ++i) {
        std::shared_ptr<Request> r = completing_[i];
        if (r->cancelled)
            continue;  // cancelled by an earlier callback of this batch
        r->delivered = true;
        try {
            if (r->posted) {
                r->posted();
            } else if (r->error.empty()) {
                if (r->onSuccess)
                    r->onSuccess(r->bytes);
            } else if (r->onFailure) {
                r->onFailure(r->error);
            }
        } catch (const std::exception& e) {
            Log::Error("An asset callback for '{0}' threw: {1}", r->path, e.what());
        }
    }
    // A delivered post nobody else holds is kept for the next Post. It keeps no id: Cancel of the
    // old id finds nothing, as it would had the request gone.
    for (std::shared_ptr<Request>& r : completing_) {
        if (!r->posted || r.use_count() != 1)
            continue;
        r->posted = nullptr;
        r->id = 0;
        r->cancelled = false;
        r->delivered = false;
        spare_.push_back(std::move(r));
    }
    completing_.clear();
}

}  // namespace engine
