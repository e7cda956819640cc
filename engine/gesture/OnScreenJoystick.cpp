/*
 * Turns touch 0 into a stick deflection, polled in Update through GestureService::Sample instead
 * of a registered gesture. A touch that begins inside the area sets executing_ and the centre;
 * later frames report the offset from that centre until Release clears the flag and reports zero.
 */
#include "engine/gesture/OnScreenJoystick.h"

#include "engine/gesture/GestureService.h"
#include "engine/loop/World.h"

namespace engine {

void OnScreenJoystick::Report(Vector2 v) {
    // Stored before the callback, so a listener that reads value() gets the deflection it is being
    // told about.
    value_ = v;
    if (joystickExecuted)
        joystickExecuted(*this, v);
}

void OnScreenJoystick::OnDisable() {
    // A disabled joystick gets no Update, so without this a held stick would keep its last
    // deflection.
    Release();
}

void OnScreenJoystick::Release() {
    if (executing_) {
        // Cleared before the report, so the listener sees executing() as false, and a second
        // Release does nothing.
        executing_ = false;
        Report({});
    }
}

void OnScreenJoystick::Update() {
    const TouchSample touch = GestureService::Sample(world());
    if (touch.touchCount == 0) {
        Release();
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Began: {
            const bool inside = area.width <= 0 || area.height <= 0 || area.Contains(touch.position);
            if (!inside)
                return;
            executing_ = true;
            centre_ = touch.position;
            Report({});
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // A touch that began outside the area is ignored even when it is dragged inside.
            if (!executing_)
                return;
            // With a radius of 100, a drag of (150, 0) gives (1.5, 0), which is cut to (1, 0); a
            // drag of (30, 40) gives (0.3, 0.4), of length 0.5, and passes unchanged.
            Vector2 v = (touch.position - centre_) / (radius > 0 ? radius : 1.0f);
            const float length = v.Magnitude();
            if (length > 1.0f)
                v = v / length;
            if (length < deadZone)
                v = {};
            Report(v);
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release();
            return;
    }
}

}  // namespace engine
