/*
 * Turns the on-screen stick's offset into a heading and hands it out as a rotation, in world space
 * or relative to a camera. LoginJoystick hooks the stick's callback, each report stores the offset
 * and updates the angle, and the look methods build their rotation from the last angle, so they
 * still give a direction while the stick is centred.
 */
#include "game/run/JoystickComponent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameStartEventArgs.h"

namespace frimble {

namespace {
constexpr float kRadToDeg = 57.29578f;
// Compared with squared lengths, so it stands for a stick length of 0.00001.
constexpr float kZeroSqr = 1e-10f;

float SqrLength(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y;
}
}  // namespace

void JoystickComponent::Start() {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Subscribe(GameStartEventArgs::EventId(), this, &JoystickComponent::OnGameStart);
}

void JoystickComponent::OnDestroy() {
    framework::EventComponent* events = GameEntry::Event.Get();
    // Check covers a Start that found no event component, when there is nothing to unsubscribe.
    if (events && events->Check(GameStartEventArgs::EventId(), this, &JoystickComponent::OnGameStart))
        events->Unsubscribe(GameStartEventArgs::EventId(), this, &JoystickComponent::OnGameStart);
}

void JoystickComponent::OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e) {
    (void)sender;
    (void)e;
}

void JoystickComponent::LoginJoystick(engine::OnScreenJoystick& joystick) {
    joystickScript = &joystick;
    // The joystick may outlive this component (a scene object against the framework scene).
    engine::WeakRef<JoystickComponent> self(this);
    joystick.joystickExecuted = [self](engine::OnScreenJoystick& script, engine::Vector2 amount) {
        if (JoystickComponent* component = self.Get())
            component->OnJoystickExecuted(script, amount);
    };
}

void JoystickComponent::OnJoystickExecuted(engine::OnScreenJoystick& joystick, engine::Vector2 amount) {
    (void)joystick;
    joystickValue = amount;
    UpdateAngle();
}

void JoystickComponent::UpdateAngle() {
    // At rest the player keeps facing where the stick last pointed.
    if (SqrLength(joystickValue) < kZeroSqr)
        return;
    const engine::Vector2 up{0, 1};
    const float lengths = std::sqrt(SqrLength(up) * SqrLength(joystickValue));
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        const float cosine = (up.x * joystickValue.x + up.y * joystickValue.y) / lengths;
        // Rounding can push the cosine just past 1 or -1, where acos gives NaN.
        angle = std::acos(engine::Mathf::Clamp(cosine, -1.0f, 1.0f)) * kRadToDeg;
    }
    // acos gives 0 to 180 without a side, so x supplies the sign: stick (1, 0) gives 90, (-1, 0)
    // gives -90 and (0, -1) gives 180.
    joystickRotateAngleWithUp = joystickValue.x < 0 ? -angle : angle;
}

bool JoystickComponent::IsInDeadZones() const {
    return SqrLength(joystickValue) < kZeroSqr;
}

engine::Quaternion JoystickComponent::GetPlayerLookOfWorld() const {
    return engine::Quaternion::AngleAxis(joystickRotateAngleWithUp, engine::Vector3::Up());
}

engine::Quaternion JoystickComponent::GetPlayerLookOfCamera(const engine::Vector3& cameraForward) const {
    engine::Vector3 flat = cameraForward;
    // Dropping the height keeps the camera's tilt out of the result.
    flat.y = 0;
    // Both turns are about the up axis, so they add: a camera turned 30 degrees with the stick at
    // 90 gives 120.
    return engine::Quaternion::LookRotation(flat.Normalized(), engine::Vector3::Up()) *
           GetPlayerLookOfWorld();
}

engine::Quaternion JoystickComponent::GetPlayerLookOfCamera() const {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        engine::Log::Warning("JoystickComponent: no main camera to turn the joystick's heading by.");
        return GetPlayerLookOfWorld();
    }
    return GetPlayerLookOfCamera(camera->transform().forward());
}

bool JoystickComponent::IsExecutingState() const {
    // The result is also false when no joystick is held.
    const engine::OnScreenJoystick* joystick = joystickScript.Get();
    return joystick && joystick->executing();
}

}  // namespace frimble
