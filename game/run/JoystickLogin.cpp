/*
 * Hands the joystick found on or below this object to the joystick component on start; without a
 * joystick it warns and stops, and without the component it silently does nothing.
 */
#include "game/run/JoystickLogin.h"

#include "engine/core/Log.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "engine/scene/GameObject.h"
#include "game/run/JoystickComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void JoystickLogin::Start() {
    engine::OnScreenJoystick* joystick = gameObject().GetComponentInChildren<engine::OnScreenJoystick>();
    if (!joystick) {
        engine::Log::Warning("JoystickLogin '{0}' has no joystick among its children.", gameObject().name());
        return;
    }
    if (JoystickComponent* component = GameEntry::Joystick.Get())
        component->LoginJoystick(*joystick);
}

}  // namespace frimble
