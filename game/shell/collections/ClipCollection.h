// Clip transitions filled in an asset, played by index (idle, open, change...) on the object's clip
// player.
#pragma once

#include "engine/anim/ClipTransition.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class ClipCollection final : public Collection<engine::ClipTransition> {
public:
    const engine::ClipTransition& GetWithId(int id) const override {
        return ElementAt(clipGroup, id, "ClipCollection");
    }
    int AllCount() const override { return static_cast<int>(clipGroup.size()); }

    std::vector<engine::ClipTransition> clipGroup;
};

}  // namespace frimble
