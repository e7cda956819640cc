// What the finish road is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class SuccessRoadData : public EntityData {
public:
    SuccessRoadData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
