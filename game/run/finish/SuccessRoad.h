// The finish road, the last road of every level: when it shows it finds the finish controller on
// its root and re-arms it (targets, triggers, eater, customers) for the run.
#pragma once

#include "engine/core/Object.h"
#include "game/run/finish/SuccessRoadData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class SuccessRoad final : public Entity {
public:
    // Null before a valid show.
    SuccessRoadData* Data() const { return data.Get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<SuccessRoadData> data;
};

}  // namespace frimble
