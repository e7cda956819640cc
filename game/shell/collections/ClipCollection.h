// Clip transitions filled in an asset, played by index (idle, open, change...) on the object's clip
// player.
#pragma once

#include "engine/anim/ClipTransition.h"
#include "game/shell/collections/ICollection.h"

namespace engine {
class ClipPlayer;
}

namespace frimble {

class ClipCollection final : public Collection<engine::ClipTransition> {
public:
    const engine::ClipTransition& GetWithId(int id) const override {
        return ElementAt(clipGroup, id, "ClipCollection");
    }
    int AllCount() const override { return static_cast<int>(clipGroup.size()); }

    std::vector<engine::ClipTransition> clipGroup;
};

// Plays entry `id` of `clips` on `player`. Nothing happens without a player or a collection, for an
// id past the collection's end (an asset may carry fewer clips than its code knows) or for an entry
// without a clip.
void PlayClipWithId(engine::ClipPlayer* player, const ClipCollection* clips, int id);

}  // namespace frimble
