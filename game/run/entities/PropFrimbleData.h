// What a road pickup is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class PropFrimbleData : public EntityData {
public:
    PropFrimbleData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
