// A cloud drifting to the right across the sky: past local x 4 it starts again at the left, at a
// new height between 4.4 and 4.7 and a new speed between 0.1 and 0.2 units a second.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class Cloud final : public engine::Behaviour {
public:
    Cloud() { SetFrameMessages(kUpdate); }

    static constexpr float kRightEdge = 4.0f;
    static constexpr float kLeftEdge = -4.0f;

    // Units a second along local x.
    float speed = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::WeakRef<engine::Transform> cachedTransform;
};

}  // namespace frimble
