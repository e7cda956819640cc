// What the finish road is shown with; it learns the road's finish controller when it shows.
#pragma once

#include "engine/core/Object.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class SuccessRoadData final : public EntityData {
public:
    SuccessRoadData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    SuccessRoadInfo* Info() const { return info.Get(); }
    void SetInfo(SuccessRoadInfo* value) { info = value; }

private:
    engine::WeakRef<SuccessRoadInfo> info;
};

}  // namespace frimble
