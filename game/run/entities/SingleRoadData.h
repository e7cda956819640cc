// What a road segment is shown with: its serial id and its road id, which is both its row of table
// Road and its row of table Entity. The caller places it along the road.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class SingleRoadData final : public EntityData {
public:
    SingleRoadData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
