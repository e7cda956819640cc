/*
 * Plays the spin clip on enabling and tweens the wheel's local height down to sink it or back to 0
 * to raise it.
 */
#include "game/run/road/TrapWheel.h"

#include "engine/tween/Tweens.h"

namespace frimble {

void TrapWheel::OnEnable() {
    if (engine::ClipPlayer* player = animator.Get(); player && clip.HasClip())
        player->Play(clip);
}

void TrapWheel::Hide() {
    if (engine::Transform* w = wheel.Get())
        engine::DoLocalMoveY(*w, kSunkLocalY, kSinkSeconds);
}

void TrapWheel::Show() {
    if (engine::Transform* w = wheel.Get()) {
        // A sink still in progress would go on pulling the wheel down after it was raised.
        engine::DoKill(*w);
        engine::DoLocalMoveY(*w, 0.0f, 0.0f);
    }
}

}  // namespace frimble
