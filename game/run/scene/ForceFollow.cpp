/*
 * Eases the object towards a pose worked out afresh from the followed transform on each Update.
 */
#include "game/run/scene/ForceFollow.h"

#include "engine/scene/GameObject.h"

namespace frimble {

void ForceFollow::Init(engine::Transform* follow, float lerp, const engine::Vector3& offset,
                       const engine::Vector3& rotateOffsetEuler) {
    followTrans = follow;
    followLerp = lerp;
    followOffset = offset;
    // The angles become a quaternion once here, so Update only has to multiply.
    rotateOffset = engine::Quaternion::Euler(rotateOffsetEuler);
}

void ForceFollow::Start() {
    cachedTrans = &transform();
}

void ForceFollow::Update() {
    engine::Transform* own = cachedTrans.Get();
    engine::Transform* follow = followTrans.Get();
    if (!own || !follow)
        return;
    // With 0.5, a gap of 8 to a still target shrinks to 4, then 2; with 1 the object snaps onto
    // it.
    const float t = engine::Mathf::Clamp01(followLerp);
    const engine::Vector3 target = follow->position() + follow->TransformVector(followOffset);
    own->set_position(engine::Vector3::Lerp(own->position(), target, t));
    own->set_rotation(engine::Quaternion::Lerp(own->rotation(), follow->rotation() * rotateOffset, t));
}

}  // namespace frimble
