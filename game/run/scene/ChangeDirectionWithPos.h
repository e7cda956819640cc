// Turns a roadside model towards the road: on the left (world x below 0) the model is mirrored
// and its renderers sort in front (order 1); at x 0 and to the right it keeps scale 1 and order 0.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class ChangeDirectionWithPos final : public engine::Behaviour {
public:
    ChangeDirectionWithPos() { SetFrameMessages(0); }

    void RefreshDirection();

    engine::WeakRef<engine::Transform> modelTrans;

protected:
    void Awake() override { RefreshDirection(); }
};

}  // namespace frimble
