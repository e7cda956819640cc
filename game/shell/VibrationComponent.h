// Every haptic pulse of the game goes through here, so that the player's vibration switch (stored
// as "Setting.Vibration") holds everywhere.
#pragma once

#include "framework/base/FrameworkComponent.h"
#include "sdk/haptics/IHaptics.h"

namespace frimble {

class VibrationComponent final : public framework::FrameworkComponent {
public:
    VibrationComponent() { SetFrameMessages(0); }

    bool SwitchOn() const { return switchOn; }
    // Sets the switch, stores it in the settings and saves them at once.
    void SetSwitch(bool sw);
    // One pulse of that kind while the switch is on; nothing otherwise.
    void PlayVibration(sdk::HapticType hapticTypes);

    // Set in the scene; the launch replaces it with the stored setting.
    bool switchOn = true;
};

}  // namespace frimble
