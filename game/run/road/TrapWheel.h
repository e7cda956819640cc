// A rolling wheel across the road: it spins while active, sinks into its base once it has broken a
// frimble, and rises again when its segment is shown.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/run/ITrapHide.h"
#include "game/run/road/ITrapShow.h"

namespace frimble {

class TrapWheel final : public engine::Behaviour, public ITrapHide, public ITrapShow {
public:
    static constexpr float kSunkLocalY = -1.14f;
    static constexpr float kSinkSeconds = 0.5f;

    TrapWheel() { SetFrameMessages(0); }

    void Hide() override;
    void Show() override;

    engine::WeakRef<engine::Transform> wheel;
    engine::WeakRef<engine::ClipPlayer> animator;
    engine::ClipTransition clip;

protected:
    void OnEnable() override;
};

}  // namespace frimble
