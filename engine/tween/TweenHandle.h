// A caller's view of one tween: whether it still runs, whether it completed, and a completion
// callback, so that async code can wait for it. Handles stay valid after the tween and even the
// tween manager are gone; they then read as no longer active.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// Shared between a running tween and its handles; recycled by the manager once no handle holds it.
struct TweenStatus {
    TweenManager* manager = nullptr;  // set only while the tween runs
    uint32_t slot = 0;
    bool active = false;
    bool complete = false;
    std::function<void()> onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsValid() const { return status_ != nullptr; }
    // Still running: not completed, not killed, its target still alive.
    bool IsActive() const { return status_ && status_->active; }
    // Reached its end value (by time, at once for duration 0, or by a completing kill).
    bool IsComplete() const { return status_ && status_->complete; }

    // Runs `callback` when the tween completes; at once when it already has. Never called when the
    // tween is killed without completing or ends because its target was destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Changes the easing from the next advance on.
    TweenHandle& SetEase(Ease ease);
    // Stops the tween; with `complete` it first jumps to its end value and completes.
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    explicit TweenHandle(std::shared_ptr<TweenStatus> status) : status_(std::move(status)) {}
    std::shared_ptr<TweenStatus> status_;
};

}  // namespace engine
