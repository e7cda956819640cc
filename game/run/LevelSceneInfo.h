// The marker in every level scene: when the scene's objects are created it announces itself, which
// builds the level.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class LevelSceneInfo : public engine::Behaviour {
public:
    LevelSceneInfo() { SetFrameMessages(0); }

protected:
    void Awake() override;
};

}  // namespace frimble
