// The seconds since the last advert ended, as the interstitial rule reads them: one atomic value
// that a worker thread adds a real second to at a time and the main thread sets back to 0 when an
// advert ends, without a lock (an addition is one read-modify-write, so a reset that meets it is
// never undone). Shared by pointer so that the worker never touches the component that made it.
#pragma once

#include <atomic>
#include <memory>

#include "engine/async/Task.h"

namespace frimble {

class InterstitialFlowClock {
public:
    float Seconds() const { return seconds_.load(); }
    void Add(float seconds) { seconds_.fetch_add(seconds); }
    void Zero() { seconds_.store(0.0f); }

    // When set the worker ends after one more second (or at once, if set before it starts).
    bool removeAds() const { return removeAds_.load(); }
    void set_removeAds(bool on) { removeAds_.store(on); }

private:
    std::atomic<float> seconds_{0.0f};
    std::atomic<bool> removeAds_{false};
};

// The worker: on a worker thread, sleeps `tickMilliseconds` of real time and adds one second, until
// the cycle in which removeAds was seen set or the world shuts down; then it returns to the main
// thread and ends. Ends at once when removeAds is already set.
engine::Task<void> RunFlowTimeWorker(std::shared_ptr<InterstitialFlowClock> clock,
                                     int tickMilliseconds = 1000);

}  // namespace frimble
