// What an attached model is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class ObjectModelData : public EntityData {
public:
    ObjectModelData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
