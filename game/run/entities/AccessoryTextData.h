// What an attached text is shown with.
#pragma once

#include "game/run/entities/AccessoryObjectData.h"

namespace frimble {

class AccessoryTextData : public AccessoryObjectData {
public:
    AccessoryTextData(int entityId, int typeId) : AccessoryObjectData(entityId, typeId) {}
};

}  // namespace frimble
