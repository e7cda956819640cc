// Clip players filled in an asset, by index.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

// Hands out clip players by index as weak references, so the collection does not keep a player
// alive; an entry can turn empty, and callers check it before use.
class ClipPlayerCollection final : public Collection<engine::WeakRef<engine::ClipPlayer>> {
public:
    const engine::WeakRef<engine::ClipPlayer>& GetWithId(int id) const override {
        return ElementAt(clipPlayerGroup, id, "ClipPlayerCollection");
    }
    int AllCount() const override { return static_cast<int>(clipPlayerGroup.size()); }

    std::vector<engine::WeakRef<engine::ClipPlayer>> clipPlayerGroup;
};

}  // namespace frimble
