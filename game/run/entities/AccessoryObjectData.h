// Base of the data of entities that belong to an owner entity (attached effects, decorations,
// texts and damage areas).
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class AccessoryObjectData : public EntityData {
protected:
    AccessoryObjectData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
