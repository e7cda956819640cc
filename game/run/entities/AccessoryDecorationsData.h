// What an attached decoration is shown with.
#pragma once

#include "game/run/entities/AccessoryObjectData.h"

namespace frimble {

class AccessoryDecorationsData : public AccessoryObjectData {
public:
    AccessoryDecorationsData(int entityId, int typeId) : AccessoryObjectData(entityId, typeId) {}
};

}  // namespace frimble
