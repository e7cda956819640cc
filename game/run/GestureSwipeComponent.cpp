/*
 * Builds one swipe recogniser at start, registers it with the gesture service and turns its
 * finished swipes into events. Update copies public settings into the recogniser that swipe refers
 * to, and SwipeUpdated refreshes that reference on each report and fires only when the state is
 * Ended.
 */
#include "game/run/GestureSwipeComponent.h"

#include <cmath>

#include "engine/gesture/GestureService.h"
#include "engine/loop/World.h"
#include "framework/event/EventComponent.h"
#include "game/run/GestureComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

GestureSwipeComponent::~GestureSwipeComponent() = default;

void GestureSwipeComponent::OnEnable() {
    if (GestureComponent* gesture = GameEntry::Gesture.Get())
        gesture->swipe = this;
}

void GestureSwipeComponent::Start() {
    CreateSwipe();
}

void GestureSwipeComponent::CreateSwipe() {
    recognizer_ = std::make_unique<engine::SwipeGestureRecognizer>();
    engine::SwipeGestureRecognizer& recognizer = *recognizer_;
    // The relay outlives its recogniser, so the callback may hold it directly.
    recognizer.stateUpdated = [this](engine::GestureRecognizer& gesture) { SwipeUpdated(gesture); };
    recognizer.directionThreshold = 0;
    recognizer.minimumNumberOfTouches = swipeTouchCount;
    recognizer.maximumNumberOfTouches = swipeTouchCount;
    recognizer.thresholdSeconds = swipeThresholdSeconds;
    recognizer.minimumDistanceUnits = 0.2f;
    recognizer.endMode = swipeMode;
    // Set before any report arrives, so that Update can already tune the recogniser.
    swipe = &recognizer;
    world().Service<engine::GestureService>().AddGesture(recognizer);
}

void GestureSwipeComponent::Update() {
    // The scene may retune the relay while it runs.
    if (engine::SwipeGestureRecognizer* recognizer = swipe.Get()) {
        // swipeThresholdSeconds is not copied here: it is read only when the recogniser is
        // created.
        recognizer->minimumNumberOfTouches = swipeTouchCount;
        recognizer->maximumNumberOfTouches = swipeTouchCount;
        recognizer->endMode = swipeMode;
    }
}

void GestureSwipeComponent::SwipeUpdated(engine::GestureRecognizer& gesture) {
    auto* recognizer = dynamic_cast<engine::SwipeGestureRecognizer*>(&gesture);
    if (!recognizer) {
        // With the reference empty, Update tunes nothing until the next swipe report.
        swipe.Reset();
        return;
    }
    swipe = recognizer;
    if (recognizer->state() != engine::GestureState::Ended)
        return;
    // Screen y points up, so a swipe down the screen has a positive angle.
    const float angle = std::atan2(-recognizer->distanceY(), recognizer->distanceX()) * 57.29578f;
    // The angle runs from -180 to 180: distances of 1 right and 1 down give atan2(1, 1), 45
    // degrees, and straight up gives -90.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, GestureSwipeEndEventArgs::Create(angle));
}

}  // namespace frimble
