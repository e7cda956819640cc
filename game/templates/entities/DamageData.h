// What a damage area is shown with.
#pragma once

#include "game/run/entities/AccessoryObjectData.h"

namespace frimble {

class DamageData : public AccessoryObjectData {
public:
    DamageData(int entityId, int typeId) : AccessoryObjectData(entityId, typeId) {}
};

}  // namespace frimble
