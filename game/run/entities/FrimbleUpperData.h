// What a frimble's cream top is shown with.
#pragma once

#include "game/run/entities/FrimblePieceData.h"

namespace frimble {

class FrimbleUpperData : public FrimblePieceData {
public:
    FrimbleUpperData(int entityId, int typeId, FrimbleInfo* info, engine::Transform* attachPoint)
        : FrimblePieceData(entityId, typeId, info, attachPoint) {}
};

}  // namespace frimble
