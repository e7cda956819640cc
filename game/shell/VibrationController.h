// An older haptics helper kept beside VibrationComponent: readies the haptics package while its
// object lives and plays a light pulse on Impact. Nothing in the game's flow uses it.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class VibrationController final : public engine::Behaviour {
public:
    VibrationController() { SetFrameMessages(0); }

    // The last controller created (empty once it is destroyed).
    static VibrationController* instance() { return instance_.Get(); }
    static void set_instance(VibrationController* controller) { instance_ = controller; }

    bool vibrate() const { return vibrate_; }
    void set_vibrate(bool value) { vibrate_ = value; }

    // One light pulse while `vibrate` is on.
    void Impact();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::WeakRef<VibrationController> instance_;
    bool vibrate_ = true;
};

}  // namespace frimble
