// What the character template is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class PlayerData : public EntityData {
public:
    PlayerData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
