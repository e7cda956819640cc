// What a name board is shown with; its show picks the name board's logic.
#pragma once

#include "game/run/entities/BulletinBoardData.h"

namespace frimble {

class NameBulletinBoardData : public BulletinBoardData {
public:
    NameBulletinBoardData(int entityId, int typeId) : BulletinBoardData(entityId, typeId) {}
};

}  // namespace frimble
