// Transforms filled in an asset, e.g. the candy and fruit objects of a cream top.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class TransformCollection final : public Collection<engine::WeakRef<engine::Transform>> {
public:
    const engine::WeakRef<engine::Transform>& GetWithId(int id) const override {
        return ElementAt(transformGroup, id, "TransformCollection");
    }
    int AllCount() const override { return static_cast<int>(transformGroup.size()); }

    std::vector<engine::WeakRef<engine::Transform>> transformGroup;
};

}  // namespace frimble
