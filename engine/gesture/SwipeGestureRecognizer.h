// A swipe: touch 0 travels at least a minimum distance, optionally within a time limit and mostly
// along one axis. Distances are measured in normalised screen units, where 1 is the length of the
// screen's shorter side, so a swipe is the same gesture on every screen size.
#pragma once

#include "engine/gesture/GestureRecognizer.h"

namespace engine {

enum class SwipeEndMode : uint8_t {
    EndWhenTouchEnds,  // executing once the distance is covered, ended when the touch lifts
    EndImmediately,    // ended as soon as the distance is covered; the rest of the touch is ignored
    EndContinuously,   // ended at the distance, then measured again from there (repeated swipes)
};

enum class SwipeDirection : uint8_t { Any, Left, Right, Up, Down };

class SwipeGestureRecognizer final : public GestureRecognizer {
public:
    SwipeDirection direction = SwipeDirection::Any;
    // When above 0, the longer axis of the movement must be at least this many times the shorter.
    float directionThreshold = 1.5f;
    float minimumDistanceUnits = 0.2f;
    // Time allowed from the touch's start to the recognition; 0 for no limit.
    float thresholdSeconds = 0.0f;
    SwipeEndMode endMode = SwipeEndMode::EndWhenTouchEnds;

    // Movement since the swipe's start in pixels, y up (a swipe down has a negative y).
    float distanceX() const { return distance_.x; }
    float distanceY() const { return distance_.y; }

    void Process(const TouchSample& sample) override;
    void Reset() override;

private:
    bool Covers(Vector2 distance, Vector2 screenSize) const;
    void Begin(const TouchSample& sample);

    Vector2 start_;
    Vector2 distance_;
    double startSeconds_ = 0;
    bool tracking_ = false;
};

}  // namespace engine
