// Plays one clip on its own object's clip player each time the object becomes active (a spinning
// saw, a swinging hammer).
#pragma once

#include "engine/anim/ClipTransition.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class ClipAutoPlay final : public engine::Behaviour {
public:
    ClipAutoPlay() { SetFrameMessages(0); }

    engine::ClipTransition clip;

protected:
    void OnEnable() override;
};

}  // namespace frimble
