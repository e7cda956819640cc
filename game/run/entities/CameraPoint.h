// The point the run cameras follow and look at: it trails the hand at a fixed offset, one damped
// step per fixed step, with its sideways position remapped through curve 0 of its curve
// collection, until the finish frees it.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/run/CameraType.h"
#include "game/run/entities/CameraPointData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class CameraPoint : public Entity {
public:
    // The hand's sideways range is [-kRoadBorder, kRoadBorder]; the curve reads it as [-1, 1].
    static constexpr float kRoadBorder = 2.7f;

    CameraPoint() { SetFrameMessages(kFixedUpdate); }

    // The point's own copy of the data it was last shown with; null before a valid show.
    CameraPointData* Data() const { return data.get(); }

    // Makes the camera of `cameraType` live over `blendSecond`, following and looking at this point.
    void ChangeToFollowCamera(CameraType cameraType, float blendSecond);
    // Stops following: the point, and the camera with it, stays where it is.
    void Free();
    void UpdatePosition(const engine::Vector3& point);
    void UpdateRotation(const engine::Quaternion& rotate);
    // One damped move towards the follow position.
    void UpdateSelfLocation();
    void UpdateRot();

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void FixedUpdate() override;

private:
    std::unique_ptr<CameraPointData> data;
};

}  // namespace frimble
