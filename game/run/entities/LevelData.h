// What a level entity is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class LevelData : public EntityData {
public:
    LevelData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
