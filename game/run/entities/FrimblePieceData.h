// What a frimble's cone or top is shown with: the part's shared state, the part it belongs to (as it
// was when the show was asked for) and the point it is to sit at.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/run/chain/FrimbleInfo.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class FrimblePieceData : public EntityData {
public:
    FrimbleInfo* Info() const { return info_; }
    int PartEntityId() const { return partEntityId_; }
    // Null once the point is gone.
    engine::Transform* AttachPoint() const { return attachPoint_.Get(); }

protected:
    FrimblePieceData(int entityId, int typeId, FrimbleInfo* info, engine::Transform* attachPoint)
        : EntityData(entityId, typeId),
          info_(info),
          attachPoint_(attachPoint),
          partEntityId_(info ? info->baseEntityId : 0) {}

private:
    FrimbleInfo* info_ = nullptr;
    engine::WeakRef<engine::Transform> attachPoint_;
    int partEntityId_ = 0;
};

}  // namespace frimble
