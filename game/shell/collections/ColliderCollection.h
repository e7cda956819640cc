// Colliders filled in an asset, by index.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

// Elements are weak references, so a valid index can still yield an empty one and callers must
// test before use; a bad index logs a warning through ElementAt and returns an empty reference.
class ColliderCollection final : public Collection<engine::WeakRef<engine::Collider>> {
public:
    const engine::WeakRef<engine::Collider>& GetWithId(int id) const override {
        return ElementAt(colliderGroup, id, "ColliderCollection");
    }
    int AllCount() const override { return static_cast<int>(colliderGroup.size()); }

    std::vector<engine::WeakRef<engine::Collider>> colliderGroup;
};

}  // namespace frimble
