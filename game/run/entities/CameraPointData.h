// What the camera follow point is shown with: the transform it trails (the hand), the offset it
// keeps from it and how fast it closes the distance.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/AnimationCurveCollection.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class CameraPointData : public EntityData {
public:
    CameraPointData(int entityId, int typeId, engine::Transform* followPoint = nullptr)
        : EntityData(entityId, typeId), followPoint(followPoint) {}

    // A copy for the point to keep: the entity manager lets go of the show's data soon after the
    // show, and the point follows for the whole run.
    std::unique_ptr<CameraPointData> Clone() const {
        auto copy = std::make_unique<CameraPointData>(Id(), TypeId(), FollowPoint());
        copy->SetPosition(Position());
        copy->SetRotation(Rotation());
        copy->SetScale(Scale());
        copy->followPosOffset = followPosOffset;
        copy->followRotOffset = followRotOffset;
        copy->followPosition = followPosition;
        copy->followRotation = followRotation;
        copy->posDamp = posDamp;
        copy->rotDamp = rotDamp;
        copy->isFree = isFree;
        copy->animationCurveCollection = animationCurveCollection;
        return copy;
    }

    engine::Transform* FollowPoint() const { return followPoint.Get(); }
    const engine::Vector3& FollowPosOffset() const { return followPosOffset; }
    const engine::Vector3& FollowRotOffset() const { return followRotOffset; }

    const engine::Vector3& FollowPosition() const { return followPosition; }
    void SetFollowPosition(const engine::Vector3& value) { followPosition = value; }
    const engine::Quaternion& FollowRotation() const { return followRotation; }
    void SetFollowRotation(const engine::Quaternion& value) { followRotation = value; }
    float PosDamp() const { return posDamp; }
    void SetPosDamp(float value) { posDamp = value; }
    float RotDamp() const { return rotDamp; }
    void SetRotDamp(float value) { rotDamp = value; }
    bool IsFree() const { return isFree; }
    void SetIsFree(bool value) { isFree = value; }
    frimble::AnimationCurveCollection* GetAnimationCurveCollection() const {
        return animationCurveCollection.Get();
    }
    void SetAnimationCurveCollection(frimble::AnimationCurveCollection* value) {
        animationCurveCollection = value;
    }

private:
    engine::WeakRef<engine::Transform> followPoint;
    // One unit up and 3.67 behind the hand.
    engine::Vector3 followPosOffset{0.0f, 1.0f, -3.67f};
    engine::Vector3 followRotOffset = engine::Vector3::Zero();
    engine::Vector3 followPosition = engine::Vector3::Zero();
    // All zero until someone sets it: applying it leaves the point unrotated.
    engine::Quaternion followRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float posDamp = 0.2f;  // share of the remaining distance covered per fixed step
    float rotDamp = 0.2f;
    bool isFree = false;
    engine::WeakRef<frimble::AnimationCurveCollection> animationCurveCollection;
};

}  // namespace frimble
