/*
 * Applies the vibration switch in memory first and then stores it, so without a settings store the
 * change still holds for the running game. Pulses are checked against the in-memory value and do
 * not read the settings.
 */
#include "game/shell/VibrationComponent.h"

#include "framework/core/Log.h"
#include "framework/data/SettingComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/haptics/Haptics.h"

namespace frimble {

void VibrationComponent::SetSwitch(bool sw) {
    switchOn = sw;
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!setting) {
        framework::Log::Error("The vibration switch can not be stored: there is no settings store.");
        return;
    }
    setting->SetBool(Constant::Setting::Vibration, sw);
    setting->Save();
}

void VibrationComponent::PlayVibration(sdk::HapticType hapticTypes) {
    if (switchOn)
        Haptics::Service().Pulse(hapticTypes);
}

}  // namespace frimble
