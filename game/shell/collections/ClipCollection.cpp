/*
 * Plays a clip by index, checking the range before the lookup: with two clips, id 2 is ignored.
 */
#include "game/shell/collections/ClipCollection.h"

#include "engine/anim/ClipPlayer.h"

namespace frimble {

void PlayClipWithId(engine::ClipPlayer* player, const ClipCollection* clips, int id) {
    if (!player || !clips || id >= clips->AllCount())
        return;
    if (const engine::ClipTransition& transition = clips->GetWithId(id); transition.HasClip())
        player->Play(transition);
}

}  // namespace frimble
