// A whole level as one entity: when shown it publishes itself under "Level.EntityLogic" and moves
// its object tree to the "Hide" layer. The game builds its levels from road segments instead, so
// nothing shows one; it is kept for content that wants a level in one piece.
#pragma once

#include "engine/core/Object.h"
#include "game/run/entities/LevelData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class Level final : public Entity {
public:
    // Null before a valid show.
    LevelData* MainData() const { return mainData.Get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<LevelData> mainData;
};

}  // namespace frimble
