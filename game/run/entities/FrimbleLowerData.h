// What a frimble's cone is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class FrimbleLowerData : public EntityData {
public:
    FrimbleLowerData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
