// A list of feedback steps played together on scaled game time from the behaviour's Update: a
// play starts every step at once, except that the steps after a pause wait for it to end. A play
// while playing starts over; stopping (or the behaviour being disabled) ends every step at once
// with its target at rest. A sequence that is not active and enabled does not play.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/feedback/FeedbackStep.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class FeedbackSequence final : public Behaviour {
public:
    FeedbackSequence() { SetFrameMessages(kUpdate); }

    template <class S, class... Args>
    S& Add(Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *owned;
        steps_.push_back(std::move(owned));
        return ref;
    }
    const std::vector<std::unique_ptr<FeedbackStep>>& steps() const { return steps_; }
    // Stops first.
    void Clear();

    // At the sequence's own position, full intensity.
    void PlayFeedbacks();
    // `intensity` scales how far the steps move their targets. Plays forwards only.
    void PlayFeedbacks(const Vector3& position, float intensity = 1);
    void StopFeedbacks();
    bool IsPlaying() const { return playing_; }

    // Where and how strongly the last play asked for.
    const FeedbackContext& context() const { return context_; }

    void Update() override;
    void OnDisable() override { StopFeedbacks(); }

private:
    // Begins the steps from `next_` on, giving each `leftover` seconds at once, up to a pause.
    void Launch(float leftover);

    std::vector<std::unique_ptr<FeedbackStep>> steps_;
    FeedbackContext context_;
    size_t next_ = 0;                 // first step not begun
    FeedbackStep* holder_ = nullptr;  // the running pause the rest wait for
    bool playing_ = false;
};

}  // namespace engine
