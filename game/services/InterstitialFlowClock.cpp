/*
 * Counts seconds into the shared clock on a pool thread.
 */
#include "game/services/InterstitialFlowClock.h"

#include "engine/async/Async.h"

namespace frimble {

engine::Task<void> RunFlowTimeWorker(std::shared_ptr<InterstitialFlowClock> clock, int tickMilliseconds) {
    if (clock->removeAds())
        co_return;
    co_await engine::SwitchToThreadPool();
    while (engine::SleepOnWorker(tickMilliseconds)) {
        // Read before the addition, so the second just slept is counted even in the last cycle.
        const bool removed = clock->removeAds();
        clock->Add(1.0f);
        if (removed)
            break;
    }
    co_await engine::SwitchToMainThread();
}

}  // namespace frimble
