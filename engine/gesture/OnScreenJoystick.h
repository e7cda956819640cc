// An on-screen joystick driven by touch 0: a touch that begins in its area plants the stick there,
// and dragging deflects it up to `radius` pixels. Reports the deflection, each axis in [-1, 1],
// every frame while it is held, and zero once on release.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class OnScreenJoystick final : public Behaviour {
public:
    OnScreenJoystick() { SetFrameMessages(kUpdate); }
    // Before the readers of its value.
    int UpdateOrder() const override { return UpdateOrder::Input + 1; }

    // Touch pixels, origin bottom left; an empty area takes the whole screen.
    Rect area;
    float radius = 100.0f;
    // Deflections shorter than this share of the radius read as zero.
    float deadZone = 0.0f;
    std::function<void(OnScreenJoystick&, Vector2)> joystickExecuted;

    bool executing() const { return executing_; }
    Vector2 value() const { return value_; }

    void Update() override;
    void OnDisable() override;

private:
    void Report(Vector2 v);
    void Release();

    Vector2 centre_;
    Vector2 value_;
    bool executing_ = false;
};

}  // namespace engine
