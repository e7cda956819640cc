// What the camera follow point is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class CameraPointData : public EntityData {
public:
    CameraPointData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
