// What a following board is shown with.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class BulletinBoardData : public EntityData {
public:
    BulletinBoardData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
