// What a road pickup is shown with: the marker it keeps to and, once shown, the names of its
// attach points.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class PropFrimbleData : public EntityData {
public:
    PropFrimbleData(int entityId, int typeId, engine::Transform* followTarget = nullptr)
        : EntityData(entityId, typeId), followTarget_(followTarget) {}

    // Null once the marker is gone (or when none was given).
    engine::Transform* FollowTarget() const { return followTarget_.Get(); }
    // Entry 0 names the child the cone model hangs under; null before the show.
    StringCollection* GetStringCollection() const { return stringCollection_.Get(); }
    void SetStringCollection(StringCollection* value) { stringCollection_ = value; }

private:
    engine::WeakRef<engine::Transform> followTarget_;
    engine::WeakRef<StringCollection> stringCollection_;
};

}  // namespace frimble
