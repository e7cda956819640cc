/*
 * Follows one touch from its Began sample and decides, sample by sample, whether its movement
 * counts as a swipe. Begin stores the start position and time, Process measures against them, and
 * Covers tests distance, straightness and direction. Results go out through Post; tracking_ says
 * whether the current touch can still change the outcome.
 */
#include "engine/gesture/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SwipeGestureRecognizer::Reset() {
    GestureRecognizer::Reset();
    tracking_ = false;
    distance_ = {};
}

void SwipeGestureRecognizer::Begin(const TouchSample& sample) {
    start_ = sample.position;
    startSeconds_ = sample.seconds;
    distance_ = {};
    tracking_ = true;
}

bool SwipeGestureRecognizer::Covers(Vector2 d, Vector2 screenSize) const {
    // On a 1080 by 1920 screen the unit is 1080, so the default minimum of 0.2 asks for 216
    // pixels. The floor of 1 avoids a division by zero when the screen size is unknown.
    const float unit = std::max(1.0f, std::min(screenSize.x, screenSize.y));
    if (d.Magnitude() / unit < minimumDistanceUnits)
        return false;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    // With the default threshold of 1.5, a movement of (240, 100) passes because 240 is at least
    // 150, while (240, 200) fails because 240 is below 300.
    if (directionThreshold > 0.0f && std::max(ax, ay) < std::min(ax, ay) * directionThreshold)
        return false;
    switch (direction) {
        case SwipeDirection::Any:
            return true;
        case SwipeDirection::Left:
            return d.x < 0 && ax >= ay;
        case SwipeDirection::Right:
            return d.x > 0 && ax >= ay;
        case SwipeDirection::Up:
            return d.y > 0 && ay >= ax;
        case SwipeDirection::Down:
            return d.y < 0 && ay >= ax;
    }
    return false;
}

void SwipeGestureRecognizer::Process(const TouchSample& sample) {
    const bool counted =
        sample.touchCount >= minimumNumberOfTouches && sample.touchCount <= maximumNumberOfTouches;
    // A touch count outside the limits fails a swipe in progress, once; without one the sample is
    // ignored.
    if (!counted) {
        if (tracking_) {
            tracking_ = false;
            Post(GestureState::Failed);
        }
        return;
    }
    if (sample.phase == TouchPhase::Began) {
        // The base Reset is enough here, since Begin sets the fields that this class adds.
        GestureRecognizer::Reset();
        Begin(sample);
        return;
    }
    if (!tracking_)
        return;
    distance_ = sample.position - start_;
    // The limit applies up to recognition; a swipe that is already executing may last longer.
    const bool late = thresholdSeconds > 0.0f && sample.seconds - startSeconds_ > thresholdSeconds;
    const bool recognised = state() == GestureState::Executing;
    switch (sample.phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (recognised) {
                Post(GestureState::Executing);
            } else if (late) {
                tracking_ = false;
                Post(GestureState::Failed);
            } else if (Covers(distance_, sample.screenSize)) {
                // In this mode the swipe stays in progress, and the following samples post
                // Executing again until the touch ends.
                if (endMode == SwipeEndMode::EndWhenTouchEnds) {
                    Post(GestureState::Executing);
                } else {
                    Post(GestureState::Ended);
                    if (endMode == SwipeEndMode::EndContinuously) {
                        // Restarts after the post, so a listener still reads the full distance.
                        // The next swipe is measured from this position and time, not from the
                        // touch's start.
                        GestureRecognizer::Reset();
                        Begin(sample);
                    } else {
                        tracking_ = false;
                    }
                }
            }
            break;
        case TouchPhase::Ended:
            tracking_ = false;
            // The distance is tested again on the last sample, so a quick flick that first covers
            // it as the touch lifts still counts.
            if (recognised || (!late && Covers(distance_, sample.screenSize))) {
                Post(GestureState::Ended);
            } else {
                Post(GestureState::Failed);
            }
            break;
        case TouchPhase::Canceled:
            tracking_ = false;
            Post(GestureState::Failed);
            break;
        // Handled before the switch; listed so that the switch names each phase.
        case TouchPhase::Began:
            break;
    }
}

}  // namespace engine
