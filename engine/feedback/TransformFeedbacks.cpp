/*
 * Moves a transform by an offset that each write swaps for the previous one. The base step calls
 * OnBegin, Apply and OnEnd; Apply gets its offset from the subclass, and OnEnd writes zero to
 * withdraw it.
 */
#include "engine/feedback/TransformFeedbacks.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void TransformFeedback::OnBegin(const FeedbackContext& context) {
    bound_ = target ? target : WeakRef<Transform>(context.owner);
    intensity_ = context.intensity;
    applied_ = {};
}

void TransformFeedback::Apply(float progress) {
    Write(Offset(progress) * intensity_);
}

void TransformFeedback::OnEnd() {
    Write({});
}

void TransformFeedback::Write(const Vector3& offset) {
    Transform* t = bound_.Get();
    if (!t)
        return;
    // With 0.1 applied and 0.15 asked for, a scale of 1.1 becomes 1.15: only the difference is
    // added.
    if (property_ == Property::LocalScale)
        t->set_localScale(t->localScale() - applied_ + offset);
    else
        t->set_localPosition(t->localPosition() - applied_ + offset);
    applied_ = offset;
}

Vector3 ScalePunchFeedback::Offset(float progress) const {
    if (progress >= 1)
        return {};
    // With 3 swings, progress 1/6 gives sin(pi/2) * 5/6, about 0.83 of `punch`.
    return punch * (std::sin(kPi * static_cast<float>(swings) * progress) * (1 - progress));
}

Vector3 PositionShakeFeedback::Offset(float progress) const {
    if (progress >= 1)
        return {};
    // Slightly different rates and phases per axis, so the shake does not move along a line.
    float phase = 2 * kPi * frequency * progress * duration;
    float fade = 1 - progress;
    return {amplitude.x * fade * std::sin(phase), amplitude.y * fade * std::sin(phase * 1.31f + 1.7f),
            amplitude.z * fade * std::sin(phase * 0.87f + 3.1f)};
}

}  // namespace engine
