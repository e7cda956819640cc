/*
 * Plays the steps through one cursor, `next_`: the steps before it have begun, the rest wait.
 * Launch moves the cursor on until a holding step is left running, and Update advances the begun
 * steps and launches again once that holder ends.
 */
#include "engine/feedback/FeedbackSequence.h"

#include "engine/loop/World.h"
#include "engine/scene/Transform.h"

namespace engine {

void FeedbackSequence::Clear() {
    // Must come before the clear: it calls Stop on the steps and drops `holder_`, which would
    // otherwise point at a destroyed step.
    StopFeedbacks();
    steps_.clear();
}

void FeedbackSequence::PlayFeedbacks() {
    PlayFeedbacks(transform().position());
}

void FeedbackSequence::PlayFeedbacks(const Vector3& position, float intensity) {
    if (!isActiveAndEnabled())
        return;
    StopFeedbacks();
    context_ = {&transform(), position, intensity};
    playing_ = true;
    next_ = 0;
    Launch(0);
}

void FeedbackSequence::StopFeedbacks() {
    for (auto& step : steps_)
        step->Stop();
    playing_ = false;
    holder_ = nullptr;
    next_ = steps_.size();
}

void FeedbackSequence::Launch(float leftover) {
    while (next_ < steps_.size()) {
        FeedbackStep& step = *steps_[next_++];
        step.Begin(context_);
        float left = leftover > 0 ? step.Advance(leftover) : 0;
        if (!step.HoldsFollowingSteps())
            continue;
        if (step.running()) {
            holder_ = &step;
            return;
        }
        // With 0.5 s left over, a pause of 0.2 s passes 0.3 s on. A pause of no duration has
        // already ended in Begin, so its Advance returned 0 and `leftover` is kept whole.
        leftover = step.duration > 0 ? left : leftover;
    }
}

void FeedbackSequence::Update() {
    if (!playing_)
        return;
    float delta = world().time().deltaTime;
    // Written this way round so that a NaN is turned away along with zero.
    if (!(delta > 0))
        return;
    // Only the steps begun before this frame move by its whole delta; the ones a finished pause
    // lets go get the time left after it.
    const size_t begun = next_;
    float released = 0;
    for (size_t i = 0; i < begun; ++i) {
        FeedbackStep& step = *steps_[i];
        if (!step.running())
            continue;
        float left = step.Advance(delta);
        if (&step == holder_ && !step.running()) {
            holder_ = nullptr;
            released = left;
        }
    }
    if (!holder_ && next_ < steps_.size())
        Launch(released);
    playing_ = next_ < steps_.size();
    for (size_t i = 0; i < next_ && !playing_; ++i)
        playing_ = steps_[i]->running();
}

}  // namespace engine
