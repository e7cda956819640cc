// What a skin preview is shown with (its type is the skin's preview entity).
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class SkinDisplayData : public EntityData {
public:
    SkinDisplayData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
