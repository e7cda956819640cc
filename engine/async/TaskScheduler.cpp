#include "engine/async/TaskScheduler.h"

#include "engine/loop/World.h"

namespace engine {

namespace {
// Sums of float frame times drift below round figures (five 0.02 s frames fall short of 0.1 s by
// 2e-9); this keeps a delay from slipping a frame through rounding.
constexpr double kTimeEpsilon = 1e-6;

thread_local TaskScheduler* t_workerScheduler = nullptr;
// World::Current() asks the world's service table, which hashes a type name; waits are armed often
// enough to remember the answer. Main thread only, cleared by the scheduler it points at.
World* g_cachedWorld = nullptr;
TaskScheduler* g_cachedScheduler = nullptr;
}  // namespace

namespace detail {

void SetWorkerScheduler(TaskScheduler* scheduler) {
    t_workerScheduler = scheduler;
}

WaitNode::~WaitNode() {
    if (slot != kNoSlot && scheduler)
        scheduler->Unregister(*this);
}

void WaitNode::Arm() {
    scheduler->Arm(*this);
}

bool MainThreadWait::await_ready() const noexcept {
    return scheduler == nullptr || scheduler->IsMainThread();
}

void ThreadPoolWait::Post(PoolJob job) const {
    scheduler->pool_->Post(job);
}

}  // namespace detail

using detail::WaitNode;

TaskScheduler::TaskScheduler(World& world)
    : world_(world),
      mainThread_(std::this_thread::get_id()),
      pool_(std::make_unique<detail::ThreadPool>(*this)) {
    // Made during a frame before the Tasks phase, the hook still runs this frame and adds its time.
    const int64_t frame = world.time().frameCount;
    advancedFrame_ = world.InFrame() && world.phase() < FramePhase::Tasks ? frame - 1 : frame;
    hook_ = world.AddHook(FramePhase::Tasks, [this] { RunPhase(); });
}

TaskScheduler::~TaskScheduler() {
    world_.RemoveHook(hook_);
    if (g_cachedScheduler == this) {
        g_cachedScheduler = nullptr;
        g_cachedWorld = nullptr;
    }
    KillEverything();
}

TaskScheduler* TaskScheduler::Current() {
    if (t_workerScheduler)
        return t_workerScheduler;
    World* world = World::Current();
    if (!world)
        return nullptr;
    if (world != g_cachedWorld) {
        g_cachedScheduler = &world->Service<TaskScheduler>();
        g_cachedWorld = world;
    }
    return g_cachedScheduler;
}

size_t TaskScheduler::pendingWaitCount() const {
    std::lock_guard lock(inboxMutex_);
    return liveWaits_ + inbox_.size();
}

void TaskScheduler::Arm(WaitNode& node) {
    if (!IsMainThread()) {
        // The queues belong to the main thread; a wait armed on a worker is filed there, counting
        // from the frame that files it.
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back(&node);
        return;
    }
    ArmOnMain(node);
}

void TaskScheduler::ArmOnMain(WaitNode& node) {
    using Kind = WaitNode::Kind;
    if (node.token.IsCancellationRequested()) {
        detail::CancelSuspended(*node.promise);
        return;
    }
    const int64_t frame = world_.time().frameCount;
    node.startFrame = frame;
    if ((node.kind == Kind::ScaledTime || node.kind == Kind::RealTime) && node.amount <= kTimeEpsilon) {
        // A zero delay still gives up the rest of the frame.
        node.kind = Kind::Frames;
        node.amount = 1;
    }
    // Before this frame's Tasks phase the clocks lack this frame's time: such a wait counts from
    // the clock value that phase reaches, so it can not end in the frame it was armed.
    const bool advanced = advancedFrame_ == frame;
    const uint32_t slot = AllocateSlot(node);
    const uint32_t generation = slots_[slot].generation;
    switch (node.kind) {
        case Kind::Frames:
            frames_.Push({static_cast<double>(frame) + node.amount, ++seq_, slot, generation, false});
            break;
        case Kind::ScaledTime:
            scaled_.Push(
                {advanced ? scaledClock_ + node.amount : node.amount, ++seq_, slot, generation, !advanced});
            break;
        case Kind::RealTime:
            real_.Push(
                {advanced ? realClock_ + node.amount : node.amount, ++seq_, slot, generation, !advanced});
            break;
        case Kind::Predicate:
            if (node.hasTimeout) {
                node.deadline = advanced ? scaledClock_ + node.amount : node.amount;
                node.deadlineRelative = !advanced;
            }
            if (node.frameLimit > 0)
                node.frameLimit += frame;
            predicates_.push_back({slot, generation});
            break;
        case Kind::MainThread:
            break;  // never armed on the main thread: it is ready there
    }
    if (node.token.CanBeCanceled())
        watched_.push_back({slot, generation});
}

void TaskScheduler::Unregister(WaitNode& node) {
    if (node.slot < slots_.size() && slots_[node.slot].node == &node)
        FreeSlot(node);
}

uint32_t TaskScheduler::AllocateSlot(WaitNode& node) {
    uint32_t index;
    if (freeHead_ != detail::kNoSlot) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].node = &node;
    node.slot = index;
    ++liveWaits_;
    return index;
}

void TaskScheduler::FreeSlot(WaitNode& node) {
    Slot& s = slots_[node.slot];
    s.node = nullptr;
    ++s.generation;
    s.nextFree = freeHead_;
    freeHead_ = node.slot;
    node.slot = detail::kNoSlot;
    --liveWaits_;
}

void TaskScheduler::Wake(WaitNode& node) {
    FreeSlot(node);
    if (node.token.IsCancellationRequested()) {
        detail::CancelSuspended(*node.promise);
        return;
    }
    node.handle.resume();
}

void TaskScheduler::WakeDue(detail::TimerQueue& queue, double now) {
    detail::TimerEntry e;
    while (queue.PopDue(now, e)) {
        if (WaitNode* node = Lookup(e.slot, e.generation))
            Wake(*node);
    }
}

void TaskScheduler::RunPhase() {
    const TimeState& time = world_.time();
    const int64_t frame = time.frameCount;
    if (advancedFrame_ != frame) {
        scaledClock_ += time.deltaTime;
        realClock_ += time.unscaledDeltaTime;
        advancedFrame_ = frame;
    }
    SweepCancelled();
    DrainInbox();
    // Waits armed from here on are merged in the next frame; none of them can be due in this one.
    frames_.Merge(0);
    scaled_.Merge(scaledClock_);
    real_.Merge(realClock_);
    WakeDue(frames_, static_cast<double>(frame));
    WakeDue(scaled_, scaledClock_ + kTimeEpsilon);
    WakeDue(real_, realClock_ + kTimeEpsilon);
    PollPredicates(frame);
}

void TaskScheduler::SweepCancelled() {
    // Indices, not iterators: ending a task runs destructors that may arm new waits.
    const size_t count = watched_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        SlotRef ref = watched_[i];
        WaitNode* node = Lookup(ref.slot, ref.generation);
        if (!node)
            continue;
        if (node->token.IsCancellationRequested()) {
            FreeSlot(*node);
            detail::CancelSuspended(*node->promise);
            continue;
        }
        watched_[kept++] = ref;
    }
    watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(kept),
                   watched_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::DrainInbox() {
    {
        std::lock_guard lock(inboxMutex_);
        if (inbox_.empty())
            return;
        inboxScratch_.swap(inbox_);
    }
    for (WaitNode* node : inboxScratch_) {
        if (node->kind == WaitNode::Kind::MainThread)
            node->handle.resume();
        else
            ArmOnMain(*node);
    }
    inboxScratch_.clear();
}

void TaskScheduler::PollPredicates(int64_t frame) {
    const size_t count = predicates_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        SlotRef ref = predicates_[i];
        WaitNode* node = Lookup(ref.slot, ref.generation);
        if (!node)
            continue;
        if (node->deadlineRelative) {
            node->deadline += scaledClock_;
            node->deadlineRelative = false;
        }
        if (node->token.IsCancellationRequested()) {
            FreeSlot(*node);
            detail::CancelSuspended(*node->promise);
            continue;
        }
        bool done = false;
        if (frame > node->startFrame) {
            try {
                done = node->poll(*node);
                node->result = done;
            } catch (...) {
                node->error = std::current_exception();
                done = true;
            }
            if (!done && ((node->hasTimeout && scaledClock_ + kTimeEpsilon >= node->deadline) ||
                          (node->frameLimit > 0 && frame >= node->frameLimit))) {
                node->result = false;
                done = true;
            }
        }
        if (!done) {
            predicates_[kept++] = ref;
            continue;
        }
        FreeSlot(*node);
        node->handle.resume();
    }
    predicates_.erase(predicates_.begin() + static_cast<std::ptrdiff_t>(kept),
                      predicates_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::KillEverything() {
    // Workers first: once joined, nothing else touches the queues. A worker still busy in a loop
    // that never sleeps through SleepOnWorker would hold this up; see Async.h.
    std::vector<detail::PoolJob> jobs = pool_->Stop();
    // Ending a frame runs destructors that may start more tasks; go round until nothing is left.
    for (int round = 0; round < 64; ++round) {
        bool any = false;
        if (round > 0)
            jobs = pool_->TakeJobs();
        for (const detail::PoolJob& job : jobs) {
            any = true;
            detail::CancelSuspended(*job.promise);
        }
        std::vector<WaitNode*> inbox;
        {
            std::lock_guard lock(inboxMutex_);
            inbox.swap(inbox_);
        }
        for (WaitNode* node : inbox) {
            any = true;
            node->scheduler = nullptr;
            detail::CancelSuspended(*node->promise);
        }
        for (size_t i = 0; i < slots_.size(); ++i) {
            WaitNode* node = slots_[i].node;
            if (!node)
                continue;
            any = true;
            FreeSlot(*node);
            node->scheduler = nullptr;  // a Task kept past the world destroys this frame later
            detail::CancelSuspended(*node->promise);
        }
        if (!any)
            break;
    }
}

}  // namespace engine
