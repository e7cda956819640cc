// What a frimble's cream top is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class FrimbleUpperData : public EntityData {
public:
    FrimbleUpperData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
