// What the theme's scenery (entity 60001) is shown with: its id, type and place, nothing more.
#pragma once

#include <memory>

#include "game/shell/entity/EntityData.h"

namespace frimble {

class DecorationsData : public EntityData {
public:
    DecorationsData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    // A copy for the scenery to keep: the entity manager lets go of the show's data after the show.
    std::unique_ptr<DecorationsData> Clone() const {
        auto copy = std::make_unique<DecorationsData>(Id(), TypeId());
        copy->SetPosition(Position());
        copy->SetRotation(Rotation());
        copy->SetScale(Scale());
        return copy;
    }
};

}  // namespace frimble
