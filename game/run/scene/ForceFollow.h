// Trails another object: every frame the position moves `followLerp` of the way to the followed
// object's position plus `followOffset` (in that object's axes and scale), and the rotation as far
// towards the followed rotation turned by `rotateOffset`. Set in the scene; without an object to
// follow it stays where it is.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class ForceFollow final : public engine::Behaviour {
public:
    ForceFollow() { SetFrameMessages(kUpdate); }

    void Init(engine::Transform* follow, float lerp, const engine::Vector3& offset,
              const engine::Vector3& rotateOffsetEuler);
    void Init(float lerp) { followLerp = lerp; }

    engine::WeakRef<engine::Transform> followTrans;
    // Share of the way covered each frame, clamped to 0..1.
    float followLerp = 1;
    engine::Vector3 followOffset;
    engine::Quaternion rotateOffset = engine::Quaternion::Identity();

protected:
    void Start() override;
    void Update() override;

private:
    engine::WeakRef<engine::Transform> cachedTrans;
};

}  // namespace frimble
