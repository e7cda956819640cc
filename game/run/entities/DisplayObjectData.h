// What a display object is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class DisplayObjectData : public EntityData {
public:
    DisplayObjectData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
