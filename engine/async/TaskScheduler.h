// The world's async-task service: it holds every suspended task wait and, in the Tasks phase of
// the frame, resumes the ones that are over (or ends the cancelled ones). It also owns the worker
// threads behind SwitchToThreadPool.
//
// Timing: a scaled delay accumulates the world's scaled frame time from the frame after it was
// armed, so it never ends in the frame it started and 1 ms ends in the next frame's Tasks phase; a
// time scale of 0 stops it. Real-time delays use the unscaled frame time. Frame waits count Tasks
// phases. Predicates are polled once per Tasks phase from the next frame on. The waits themselves
// are made by the free functions of Async.h.
#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/TimerQueue.h"

namespace engine {

class World;
class TaskScheduler;

namespace detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// One suspended wait. It is the awaiter itself, so it lives in the waiting coroutine's frame and
// arming it allocates nothing; the scheduler refers to it through a slot freed before it resumes.
struct WaitNode {
    enum class Kind : uint8_t { ScaledTime, RealTime, Frames, Predicate, MainThread };

    WaitNode(TaskScheduler* scheduler, Kind kind, double amount, CancellationToken token)
        : scheduler(scheduler), token(std::move(token)), amount(amount), kind(kind) {}
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode();

    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promise = &AsTaskPromise(h);
        handle = h;
        Arm();  // may end (and destroy) this frame when the token is already cancelled
    }
    void Arm();

    TaskScheduler* scheduler;
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr;
    CancellationToken token;
    double amount;  // seconds for time waits and predicate timeouts; a count for frame waits
    double deadline = 0;
    int64_t startFrame = 0;
    int64_t frameLimit = 0;  // predicates: frames to give up after (0: never); a frame once armed
    bool (*poll)(WaitNode&) = nullptr;
    std::exception_ptr error;
    uint32_t slot = kNoSlot;
    Kind kind;
    bool deadlineRelative = false;
    bool hasTimeout = false;
    bool result = true;
};

struct TimeWait : WaitNode {
    using WaitNode::WaitNode;
    bool await_ready() const noexcept { return scheduler == nullptr; }
    void await_resume() const noexcept {}
};

struct FrameWait : WaitNode {
    using WaitNode::WaitNode;
    bool await_ready() const noexcept { return scheduler == nullptr || amount <= 0; }
    void await_resume() const noexcept {}
};

struct MainThreadWait : WaitNode {
    explicit MainThreadWait(TaskScheduler* s) : WaitNode(s, Kind::MainThread, 0, {}) {}
    bool await_ready() const noexcept;
    void await_resume() const noexcept {}
};

// Resumes with true when the predicate held, false when the timeout or frame limit came first.
template <class Pred>
struct PredicateWait : WaitNode {
    PredicateWait(TaskScheduler* s, Pred p, double timeoutSeconds, int frames, CancellationToken t)
        : WaitNode(s, Kind::Predicate, timeoutSeconds, std::move(t)), pred(std::move(p)) {
        hasTimeout = timeoutSeconds >= 0;
        frameLimit = frames > 0 ? frames : 0;
        poll = &Poll;
    }
    bool await_ready() {
        if (scheduler && token.IsCancellationRequested())
            return false;  // suspending ends the task
        result = static_cast<bool>(pred());
        return result || scheduler == nullptr;
    }
    bool await_resume() {
        if (error)
            std::rethrow_exception(error);
        return result;
    }
    static bool Poll(WaitNode& n) { return static_cast<bool>(static_cast<PredicateWait&>(n).pred()); }

    Pred pred;
};

struct ThreadPoolWait {
    TaskScheduler* scheduler;
    bool await_ready() const noexcept { return scheduler == nullptr; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Post(PoolJob{h, &AsTaskPromise(h)});
    }
    void await_resume() const noexcept {}
    void Post(PoolJob job) const;
};

void SetWorkerScheduler(TaskScheduler* scheduler);

}  // namespace detail

class TaskScheduler {
public:
    explicit TaskScheduler(World& world);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the calling worker thread, else of World::Current(); null without a world.
    static TaskScheduler* Current();

    World& world() const { return world_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Waits held now, including tasks queued to come back to the main thread.
    size_t pendingWaitCount() const;
    size_t workerThreadCount() const { return pool_->threadCount(); }

private:
    friend struct detail::WaitNode;
    friend struct detail::ThreadPoolWait;

    struct Slot {
        detail::WaitNode* node = nullptr;
        uint32_t generation = 0;
        uint32_t nextFree = detail::kNoSlot;
    };
    struct SlotRef {
        uint32_t slot;
        uint32_t generation;
    };

    void Arm(detail::WaitNode& node);
    void ArmOnMain(detail::WaitNode& node);
    void Unregister(detail::WaitNode& node);
    uint32_t AllocateSlot(detail::WaitNode& node);
    void FreeSlot(detail::WaitNode& node);
    detail::WaitNode* Lookup(uint32_t slot, uint32_t generation) const {
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.node : nullptr;
    }
    void Wake(detail::WaitNode& node);
    void WakeDue(detail::TimerQueue& queue, double now);

    void RunPhase();
    void SweepCancelled();
    void DrainInbox();
    void PollPredicates(int64_t frame);
    void KillEverything();

    World& world_;
    std::thread::id mainThread_;
    int hook_ = 0;
    int64_t advancedFrame_ = 0;  // the frame whose time the clocks include
    double scaledClock_ = 0;
    double realClock_ = 0;
    uint64_t seq_ = 0;

    std::vector<Slot> slots_;
    uint32_t freeHead_ = detail::kNoSlot;
    size_t liveWaits_ = 0;
    detail::TimerQueue frames_;
    detail::TimerQueue scaled_;
    detail::TimerQueue real_;
    std::vector<SlotRef> predicates_;
    std::vector<SlotRef> watched_;  // waits with a token: checked every frame so they end promptly

    mutable std::mutex inboxMutex_;
    std::vector<detail::WaitNode*> inbox_;  // armed on a worker thread; filed on the main thread
    std::vector<detail::WaitNode*> inboxScratch_;

    std::unique_ptr<detail::ThreadPool> pool_;
};

}  // namespace engine
