// What an attached damage area is shown with.
#pragma once

#include "game/templates/entities/DamageData.h"

namespace frimble {

class AccessoryDamageData : public DamageData {
public:
    AccessoryDamageData(int entityId, int typeId) : DamageData(entityId, typeId) {}
};

}  // namespace frimble
