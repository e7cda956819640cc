// One step of a feedback sequence: something that runs for a while on scaled game time when the
// sequence plays (a punch, a shake, a pause). The sequence begins, advances and stops its steps.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// What a play asked for: the sequence's own transform, where the feedback happens, how strongly.
struct FeedbackContext {
    Transform* owner = nullptr;
    Vector3 position;
    float intensity = 1;
};

class FeedbackStep {
public:
    virtual ~FeedbackStep() = default;

    // Seconds of scaled time; 0 runs the whole step at once.
    float duration = 0.2f;

    // True for a step the steps after it wait for.
    virtual bool HoldsFollowingSteps() const { return false; }

    bool running() const { return running_; }

    // Starts from the beginning (a running step is stopped first).
    void Begin(const FeedbackContext& context);
    // Moves on by `seconds`; returns the seconds left over when the step ends within them, else 0.
    float Advance(float seconds);
    // Ends at once, leaving what it moved at rest.
    void Stop();

protected:
    virtual void OnBegin(const FeedbackContext& context) { (void)context; }
    // `progress` runs from 0 to 1 over the duration.
    virtual void Apply(float progress) { (void)progress; }
    virtual void OnEnd() {}

private:
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace engine
