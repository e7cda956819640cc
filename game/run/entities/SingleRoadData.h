// What a road segment is shown with (its type is the road id).
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class SingleRoadData : public EntityData {
public:
    SingleRoadData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
