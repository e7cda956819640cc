// What game code includes to write async tasks: Task<T>, cancellation, and the waits of the
// current world, e.g.
//
//     Task<void> Hand::Recoil(WeakRef<Hand> self, CancellationToken token) {
//         for (int i = 0; i < 100; ++i) {
//             if (!self) co_return;
//             self->moveParam += 0.02f;
//             co_await Delay(1, token);  // ends in the next frame; a cancel ends the task here
//         }
//     }
//
// Waits are made on the main thread or on one of the world's workers: they resolve World::Current()
// when they are created (a worker uses the world that owns it). Without a world they log an error
// and do not wait.
//
// Worker threads: after `co_await SwitchToThreadPool()` the task runs on a worker. It must touch
// only atomics and its own data, never engine objects. A worker loop should sleep with
// SleepOnWorker and stop when it returns false: the world joins its workers when it is destroyed.
#pragma once

#include <chrono>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

namespace engine {

namespace detail {
// The scheduler for a wait made now; logs an error and returns null without a world.
TaskScheduler* SchedulerForWait();
}  // namespace detail

// Scaled game time (stands still at a time scale of 0).
inline detail::TimeWait Delay(int milliseconds, CancellationToken token = {}) {
    return detail::TimeWait(detail::SchedulerForWait(), detail::WaitNode::Kind::ScaledTime,
                            milliseconds / 1000.0, std::move(token));
}
template <class Rep, class Period>
detail::TimeWait Delay(std::chrono::duration<Rep, Period> d, CancellationToken token = {}) {
    return detail::TimeWait(detail::SchedulerForWait(), detail::WaitNode::Kind::ScaledTime,
                            std::chrono::duration<double>(d).count(), std::move(token));
}
inline detail::TimeWait DelaySeconds(float seconds, CancellationToken token = {}) {
    return detail::TimeWait(detail::SchedulerForWait(), detail::WaitNode::Kind::ScaledTime, seconds,
                            std::move(token));
}
// Real time: goes on while the game is paused by a time scale of 0.
inline detail::TimeWait DelayRealtime(int milliseconds, CancellationToken token = {}) {
    return detail::TimeWait(detail::SchedulerForWait(), detail::WaitNode::Kind::RealTime,
                            milliseconds / 1000.0, std::move(token));
}

inline detail::FrameWait DelayFrame(int frames, CancellationToken token = {}) {
    return detail::FrameWait(detail::SchedulerForWait(), detail::WaitNode::Kind::Frames, frames,
                             std::move(token));
}
inline detail::FrameWait NextFrame(CancellationToken token = {}) {
    return DelayFrame(1, std::move(token));
}
inline detail::FrameWait Yield(CancellationToken token = {}) {
    return DelayFrame(1, std::move(token));
}

template <class Pred>
auto WaitUntil(Pred&& pred, CancellationToken token = {}) {
    return detail::PredicateWait<std::decay_t<Pred>>(detail::SchedulerForWait(), std::forward<Pred>(pred), -1,
                                                     0, std::move(token));
}
template <class Pred>
auto WaitWhile(Pred pred, CancellationToken token = {}) {
    return WaitUntil([p = std::move(pred)]() mutable { return !p(); }, std::move(token));
}
// True when the predicate held, false when `milliseconds` of scaled time passed first.
template <class Pred>
auto WaitUntilOrTimeout(Pred&& pred, int milliseconds, CancellationToken token = {}) {
    return detail::PredicateWait<std::decay_t<Pred>>(detail::SchedulerForWait(), std::forward<Pred>(pred),
                                                     milliseconds / 1000.0, 0, std::move(token));
}
// True when the predicate held, false after polling it in `frames` frames.
template <class Pred>
auto WaitUntilOrFrames(Pred&& pred, int frames, CancellationToken token = {}) {
    return detail::PredicateWait<std::decay_t<Pred>>(detail::SchedulerForWait(), std::forward<Pred>(pred), -1,
                                                     frames > 0 ? frames : 1, std::move(token));
}

inline detail::ThreadPoolWait SwitchToThreadPool() {
    return {detail::SchedulerForWait()};
}
inline detail::MainThreadWait SwitchToMainThread() {
    return detail::MainThreadWait(detail::SchedulerForWait());
}

// Blocks the calling worker thread for real time. False when the token was cancelled or the world
// is shutting down: the loop should end then.
bool SleepOnWorker(int milliseconds, const CancellationToken& token = {});

}  // namespace engine
