// What a frimble's cone is shown with.
#pragma once

#include "game/run/entities/FrimblePieceData.h"

namespace frimble {

class FrimbleLowerData : public FrimblePieceData {
public:
    FrimbleLowerData(int entityId, int typeId, FrimbleInfo* info, engine::Transform* attachPoint)
        : FrimblePieceData(entityId, typeId, info, attachPoint) {}

    // A cone shown again for a change of skin keeps the frimble's value; every other cone adds 1.
    bool AddsCoin() const { return addsCoin_; }
    void SetAddsCoin(bool value) { addsCoin_ = value; }

private:
    bool addsCoin_ = true;
};

}  // namespace frimble
