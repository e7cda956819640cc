// What an attached effect is shown with.
#pragma once

#include "game/run/entities/AccessoryObjectData.h"

namespace frimble {

class AccessoryEffectData : public AccessoryObjectData {
public:
    AccessoryEffectData(int entityId, int typeId) : AccessoryObjectData(entityId, typeId) {}
};

}  // namespace frimble
