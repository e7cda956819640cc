// What the level entity is shown with; nothing beyond the common entity data.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class LevelData final : public EntityData {
public:
    LevelData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
