// The feedback steps that move a transform: a punch of its scale and a shake of its position, and
// the pause that holds the steps after it. The moving steps add an offset to the local value and
// take exactly that offset back, so they end at rest even while something else moves the target,
// and a replay in mid-move does not drift. Both scale their offset by the play's intensity.
#pragma once

#include "engine/core/Object.h"
#include "engine/feedback/FeedbackStep.h"

namespace engine {

class TransformFeedback : public FeedbackStep {
public:
    // The transform to move; none moves the sequence's own transform.
    WeakRef<Transform> target;

protected:
    enum class Property { LocalScale, LocalPosition };
    explicit TransformFeedback(Property property) : property_(property) {}
    // The offset at `progress`, for an intensity of 1; zero at 1.
    virtual Vector3 Offset(float progress) const = 0;

    void OnBegin(const FeedbackContext& context) override;
    void Apply(float progress) override;
    void OnEnd() override;

private:
    void Write(const Vector3& offset);

    Property property_;
    WeakRef<Transform> bound_;
    Vector3 applied_;
    float intensity_ = 1;
};

// The scale swings out by `punch` and back through rest, dying away, `swings` half-swings in all.
class ScalePunchFeedback final : public TransformFeedback {
public:
    ScalePunchFeedback() : TransformFeedback(Property::LocalScale) {}
    Vector3 punch{0.2f, 0.2f, 0.2f};
    int swings = 3;

protected:
    Vector3 Offset(float progress) const override;
};

// The position trembles up to `amplitude` on each axis at about `frequency` swings a second,
// dying away. The same play always shakes the same way.
class PositionShakeFeedback final : public TransformFeedback {
public:
    PositionShakeFeedback() : TransformFeedback(Property::LocalPosition) {}
    Vector3 amplitude{0.1f, 0.1f, 0.0f};
    float frequency = 20.0f;

protected:
    Vector3 Offset(float progress) const override;
};

// Does nothing for its duration; the steps after it start when it ends.
class PauseFeedback final : public FeedbackStep {
public:
    bool HoldsFollowingSteps() const override { return true; }
};

}  // namespace engine
