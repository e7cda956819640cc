// Cooperative cancellation for async waits: a source that is cancelled once (on hide, close or
// OnDisable) and the tokens it hands to the waits it should end. Cancelling is thread-safe.
#pragma once

#include <atomic>
#include <memory>

#include "engine/async/RecycledBlocks.h"

namespace engine {

namespace detail {
struct CancellationState {
    std::atomic<bool> cancelled{false};
};
}  // namespace detail

// A view of a source. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const {
        return state_ && state_->cancelled.load(std::memory_order_acquire);
    }
    bool CanBeCanceled() const { return state_ != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// Copies share one state, like references to the same source. "Cancel and recreate" is
// `cts.Cancel(); cts = CancellationTokenSource();`: waits holding the old token still end.
class CancellationTokenSource {
public:
    // The state comes from recycled blocks: cancel-and-recreate on every show allocates nothing.
    CancellationTokenSource()
        : state_(std::allocate_shared<detail::CancellationState>(
              detail::RecycledAllocator<detail::CancellationState>())) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->cancelled.store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return state_->cancelled.load(std::memory_order_acquire); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
