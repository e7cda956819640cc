#include "game/run/road/TrapWall.h"

#include "engine/tween/Tweens.h"

namespace frimble {

void TrapWall::Hide() {
    engine::DoMoveY(transform(), kSunkY, kSinkSeconds);
}

void TrapWall::Show() {
    // A sink still under way would pull it down again.
    engine::DoKill(transform());
    engine::DoMoveY(transform(), 0.0f, 0.0f);
}

}  // namespace frimble
