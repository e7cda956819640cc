// What a frimble part is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class FrimbleData : public EntityData {
public:
    FrimbleData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
