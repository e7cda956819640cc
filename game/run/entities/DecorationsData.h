// What the theme's scenery is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class DecorationsData : public EntityData {
public:
    DecorationsData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
