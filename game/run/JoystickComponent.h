// Keeps the value and heading of the on-screen joystick (read only by the dormant player character).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace frimble {

class JoystickComponent : public framework::FrameworkComponent {
public:
    JoystickComponent() { SetFrameMessages(0); }

    // Called on every menu entry; the joystick needs nothing reset.
    void InitInput() {}
    void InitField() {}
    // Keeps the scene's joystick and takes over its callback (replacing any earlier listener).
    void LoginJoystick(engine::OnScreenJoystick& joystick);
    void OnJoystickExecuted(engine::OnScreenJoystick& joystick, engine::Vector2 amount);

    bool IsInDeadZones() const;
    // The heading as a turn about the vertical axis.
    engine::Quaternion GetPlayerLookOfWorld() const;
    // The heading taken from the main camera's flattened forward direction.
    engine::Quaternion GetPlayerLookOfCamera() const;
    // The same, for a camera whose forward direction is given.
    engine::Quaternion GetPlayerLookOfCamera(const engine::Vector3& cameraForward) const;
    engine::Vector2 GetJoystickValue() const { return joystickValue; }
    bool IsExecutingState() const;

    void OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e);

    engine::WeakRef<engine::OnScreenJoystick> joystickScript;
    engine::Vector2 joystickValue;
    // Degrees from straight up, negative to the left; kept while the stick is at rest.
    float joystickRotateAngleWithUp = 0.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateAngle();
};

}  // namespace frimble
