// A hammer that swings over the road. Its swing and its damage range are animated in its asset; the
// behaviour only names their players and clips for the level's designers.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/collections/ClipCollection.h"

namespace frimble {

class TrapHammer final : public engine::Behaviour {
public:
    TrapHammer() { SetFrameMessages(0); }

    engine::WeakRef<engine::ClipPlayer> hammerAnimator;
    engine::WeakRef<engine::ClipPlayer> damageRangeAnimator;
    engine::WeakRef<ClipCollection> clipCollection;
};

}  // namespace frimble
