// The character's lens: at show it binds the rig's main camera and eases its field of view back to
// 90 degrees, half a degree a frame; a dash widens it to 109, a degree a frame.
#pragma once

#include "engine/async/Routine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class Player;

class PlayerCamera final : public engine::Behaviour {
public:
    static constexpr float kBaseFov = 90.0f;
    static constexpr float kDashFov = 108.0f;

    PlayerCamera() { SetFrameMessages(0); }

    // Binds the rig's MainDefault camera (none without a rig) and starts SetDashEndFov.
    void Init(Player& owner);
    void SetDashFov();
    void SetDashEndFov();
    void StopFovIE();

    engine::VirtualCamera* Camera() const { return vCamera.Get(); }
    void SetCamera(engine::VirtualCamera* camera) { vCamera = camera; }

private:
    engine::Routine SetDashFovIE();
    engine::Routine SetDashEndFovIE();

    engine::WeakRef<Player> player;
    engine::WeakRef<engine::VirtualCamera> vCamera;
};

}  // namespace frimble
