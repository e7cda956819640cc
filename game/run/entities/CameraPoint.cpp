/*
 * OnShow copies the data, jumps to the hand and publishes the point; FixedUpdate then writes a new
 * follow position, and UpdateSelfLocation moves part of the way to it. The copied data is the
 * state the methods share. It is null after a show with data of another kind, which makes the
 * movement methods do nothing. Free sets a flag in it that stops FixedUpdate.
 */
#include "game/run/entities/CameraPoint.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/collections/AnimationCurveCollection.h"

namespace frimble {

namespace {

// A rotation nobody has set is all zero; taken as a rotation it means none at all.
engine::Quaternion AsRotation(const engine::Quaternion& q) {
    const bool unset = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0;
    return unset ? engine::Quaternion::Identity() : q;
}

}  // namespace

void CameraPoint::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data.reset();
    const CameraPointData* shown = userData.As<CameraPointData>();
    if (!shown) {
        framework::Log::Error("AAA");
        return;
    }
    data = shown->Clone();
    // The clone takes over the flag of the data it came from, so it is cleared here, or a point
    // marked free would not follow.
    data->SetIsFree(false);
    data->SetAnimationCurveCollection(gameObject().GetComponentInChildren<AnimationCurveCollection>());
    if (const AnimationCurveCollection* curves = data->GetAnimationCurveCollection();
        !curves || curves->AllCount() == 0)
        framework::Log::Warning(
            "Camera point '{0}' has no curve for its sideways position: it follows the hand's x.", Name());

    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarObject>(Constant::DataNode::CameraPointEntityLogic,
                                             framework::ObjectRef(this));
    if (framework::EntityComponent* entities = GameEntry::Entity.Get())
        entities->SetInstanceLocked(*this, true);

    // Straight to the hand, without the curve, so that the first view is not a long glide.
    if (const engine::Transform* follow = data->FollowPoint()) {
        // With the default offset, a hand at (1, 0, 10) puts the point at (1, 1, 6.33).
        data->SetFollowPosition(follow->position() + data->FollowPosOffset());
        CachedTransform().set_position(data->FollowPosition());
    }
    CachedTransform().set_rotation(AsRotation(data->FollowRotation()));

    ChangeToFollowCamera(CameraType::MainDefault, 0.0f);
}

void CameraPoint::FixedUpdate() {
    if (!data || data->IsFree())
        return;
    const engine::Transform* follow = data->FollowPoint();
    if (!follow)
        return;
    engine::Vector3 target = follow->position() + data->FollowPosOffset();
    // The curve takes the sideways position as a share of the border, and its result is used as x
    // directly: 1.35 / 2.7 = 0.5, and a curve value of 0.8 there makes x 0.8. The other two axes
    // are not remapped.
    if (const AnimationCurveCollection* curves = data->GetAnimationCurveCollection();
        curves && curves->AllCount() > 0)
        target.x = curves->GetWithId(0).Evaluate(target.x / kRoadBorder);
    data->SetFollowPosition(target);
    UpdateSelfLocation();
}

void CameraPoint::ChangeToFollowCamera(CameraType cameraType, float blendSecond) {
    if (CameraRigComponent* rig = GameEntry::CameraRig.Get())
        rig->SetCamera(cameraType, blendSecond, &CachedTransform(), &CachedTransform());
}

void CameraPoint::Free() {
    if (data)
        data->SetIsFree(true);
}

// While the point follows, FixedUpdate overwrites this at its next step; after Free the value
// waits for a call of UpdateSelfLocation.
void CameraPoint::UpdatePosition(const engine::Vector3& point) {
    if (data)
        data->SetFollowPosition(point);
}

void CameraPoint::UpdateRotation(const engine::Quaternion& rotate) {
    if (data)
        data->SetFollowRotation(rotate);
}

void CameraPoint::UpdateSelfLocation() {
    if (!data)
        return;
    engine::Transform& t = CachedTransform();
    // With a damp of 0.2 a gap of 1 becomes 0.8, then 0.64, so the point slows down as it gets
    // near.
    t.set_position(engine::Vector3::Lerp(t.position(), data->FollowPosition(), data->PosDamp()));
}

void CameraPoint::UpdateRot() {
    if (!data)
        return;
    engine::Transform& t = CachedTransform();
    t.set_rotation(engine::Quaternion::Lerp(t.rotation(), data->FollowRotation(), data->RotDamp()));
}

}  // namespace frimble
