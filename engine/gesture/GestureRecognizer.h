// Base of the touch gestures: a state machine fed once per frame with the touch of that frame,
// reporting every state it posts through `stateUpdated`.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

enum class GestureState : uint8_t {
    Possible,   // waiting for, or tracking, a touch that may become the gesture
    Executing,  // recognised and still going on
    Ended,      // recognised and finished
    Failed,     // the touch can no longer become the gesture
};

// What a gesture sees of one frame's input.
struct TouchSample {
    int touchCount = 0;
    TouchPhase phase = TouchPhase::Began;  // touch 0, when touchCount > 0
    Vector2 position;                      // touch 0, pixels, origin bottom left
    Vector2 screenSize{540, 960};          // pixels
    double seconds = 0;                    // real time of the frame
};

class GestureRecognizer : public Object {
public:
    ~GestureRecognizer() override = default;

    GestureState state() const { return state_; }
    // Called with the gesture at every state it posts (Executing each frame it goes on).
    std::function<void(GestureRecognizer&)> stateUpdated;
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 1;

    virtual void Process(const TouchSample& sample) = 0;
    // Forgets the touch being tracked and waits for the next one.
    virtual void Reset() { state_ = GestureState::Possible; }

protected:
    void Post(GestureState state) {
        state_ = state;
        if (stateUpdated)
            stateUpdated(*this);
    }

private:
    GestureState state_ = GestureState::Possible;
};

}  // namespace engine
