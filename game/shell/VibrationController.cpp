/*
 * Initialises the haptics service on Awake and releases it on destruction; Awake also turns
 * vibration back on, whatever was set before.
 */
#include "game/shell/VibrationController.h"

#include "game/shell/haptics/Haptics.h"

namespace frimble {

void VibrationController::Awake() {
    instance_ = this;
    vibrate_ = true;
    Haptics::Service().Init();
}

void VibrationController::OnDestroy() {
    Haptics::Service().Release();
}

void VibrationController::Impact() {
    if (vibrate_)
        Haptics::Service().LightImpact();
}

}  // namespace frimble
