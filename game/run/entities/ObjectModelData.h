// What an attached model is shown with: whom it hangs under, where, and a caller's tag.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class ObjectModelData : public EntityData {
public:
    // `typeId` is the row of the model to load; `ownerId` the entity it attaches to.
    ObjectModelData(int entityId, int typeId, int ownerId = 0, engine::Transform* attachPoint = nullptr,
                    int mark = 0)
        : EntityData(entityId, typeId), ownerId_(ownerId), attachPoint_(attachPoint), mark_(mark) {}

    int OwnerId() const { return ownerId_; }
    // Null once the point is gone; the owner's root is used then.
    engine::Transform* AttachPoint() const { return attachPoint_.Get(); }
    int Mark() const { return mark_; }

private:
    int ownerId_ = 0;
    engine::WeakRef<engine::Transform> attachPoint_;
    int mark_ = 0;
};

}  // namespace frimble
