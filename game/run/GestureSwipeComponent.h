// The swipe relay: a scene behaviour that owns a swipe recogniser over the whole screen and fires
// GestureSwipeEndEventArgs, with the swipe's heading, each time a swipe ends.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/gesture/SwipeGestureRecognizer.h"
#include "engine/scene/Behaviour.h"
#include "framework/event/EventArgs.h"

namespace frimble {

// A swipe has ended; `Angle` is its heading in degrees, 0 to the right, positive down the screen.
class GestureSwipeEndEventArgs final : public framework::EventArgsOf<GestureSwipeEndEventArgs> {
public:
    static GestureSwipeEndEventArgs* Create(float angle) {
        auto* e = framework::ReferencePool::Acquire<GestureSwipeEndEventArgs>();
        e->Angle = angle;
        return e;
    }
    void Clear() override { Angle = 0; }

    float Angle = 0;
};

// A swipe's state changed. Kept for listeners that follow a swipe as it goes; nothing fires it yet.
class GestureSwipeEventArgs final : public framework::EventArgsOf<GestureSwipeEventArgs> {
public:
    static GestureSwipeEventArgs* Create(engine::GestureState swipeState) {
        auto* e = framework::ReferencePool::Acquire<GestureSwipeEventArgs>();
        e->SwipeState = swipeState;
        return e;
    }
    void Clear() override { SwipeState = engine::GestureState::Possible; }

    engine::GestureState SwipeState = engine::GestureState::Possible;
};

class GestureSwipeComponent : public engine::Behaviour {
public:
    GestureSwipeComponent() { SetFrameMessages(kUpdate); }
    ~GestureSwipeComponent() override;

    // Receives every state the recogniser posts.
    void SwipeUpdated(engine::GestureRecognizer& gesture);

    int swipeTouchCount = 1;
    engine::SwipeEndMode swipeMode = engine::SwipeEndMode::EndWhenTouchEnds;
    float swipeThresholdSeconds = 0.0f;
    // The recogniser that last reported; empty after a report from anything else.
    engine::WeakRef<engine::SwipeGestureRecognizer> swipe;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void CreateSwipe();

    // Owned here so that it stops with the relay; the gesture service only holds it weakly.
    std::unique_ptr<engine::SwipeGestureRecognizer> recognizer_;
};

}  // namespace frimble
