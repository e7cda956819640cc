// What the hand is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class HandData : public EntityData {
public:
    HandData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
