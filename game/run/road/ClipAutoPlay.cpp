/*
 * Starts the clip on activation, and does nothing when the player or the clip is missing.
 */
#include "game/run/road/ClipAutoPlay.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/GameObject.h"

namespace frimble {

void ClipAutoPlay::OnEnable() {
    if (engine::ClipPlayer* player = gameObject().GetComponent<engine::ClipPlayer>();
        player && clip.HasClip())
        player->Play(clip);
}

}  // namespace frimble
