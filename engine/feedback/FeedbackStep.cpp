/*
 * Keeps a step's clock: Begin applies progress 0, Advance applies the elapsed share of the
 * duration, and the end applies 1 before Stop calls OnEnd.
 */
#include "engine/feedback/FeedbackStep.h"

namespace engine {

void FeedbackStep::Begin(const FeedbackContext& context) {
    Stop();
    running_ = true;
    elapsed_ = 0;
    OnBegin(context);
    Apply(0);
    if (!(duration > 0))
        Advance(0);
}

float FeedbackStep::Advance(float seconds) {
    if (!running_)
        return 0;
    elapsed_ += seconds;
    if (duration > 0 && elapsed_ < duration) {
        Apply(elapsed_ / duration);
        return 0;
    }
    Apply(1);
    // A 0.2 s step at 0.15 s, advanced by 0.1 s, leaves 0.05 s.
    float left = duration > 0 ? elapsed_ - duration : elapsed_;
    Stop();
    return left;
}

void FeedbackStep::Stop() {
    if (!running_)
        return;
    running_ = false;
    OnEnd();
}

}  // namespace engine
