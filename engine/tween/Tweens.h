// The tween calls game code makes: move, scale and rotate a transform, tween any float property
// of an object, and kill the tweens of a target. Each starts at once from the target's current
// value; a duration of 0 lands on the end value inside the call.
#pragma once

#include <type_traits>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// World position.
TweenHandle DoMove(Transform& target, const Vector3& to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoMoveX(Transform& target, float to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoMoveY(Transform& target, float to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoMoveZ(Transform& target, float to, float seconds, Ease ease = kDefaultEase);

// Local position.
TweenHandle DoLocalMove(Transform& target, const Vector3& to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoLocalMoveX(Transform& target, float to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoLocalMoveY(Transform& target, float to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoLocalMoveZ(Transform& target, float to, float seconds, Ease ease = kDefaultEase);

// Local scale.
TweenHandle DoScale(Transform& target, const Vector3& to, float seconds, Ease ease = kDefaultEase);
TweenHandle DoScale(Transform& target, float uniform, float seconds, Ease ease = kDefaultEase);
TweenHandle DoScaleX(Transform& target, float to, float seconds, Ease ease = kDefaultEase);

// Local rotation to the Euler angles `toEuler`, angle by angle from the current ones and every
// degree of the way: local z to -360 from 0 makes one whole turn.
TweenHandle DoLocalRotate(Transform& target, const Vector3& toEuler, float seconds, Ease ease = kDefaultEase);
// Local rotation on by `deltaEuler` degrees from the current angles (-360 about z: one whole turn
// backwards, wherever it starts).
TweenHandle DoLocalRotateBy(Transform& target, const Vector3& deltaEuler, float seconds,
                            Ease ease = kDefaultEase);

// A float property of `target` (canvas-group alpha, text alpha...). `get(T&)` reads it once now;
// `set(T&, float)` writes it at every advance while the target lives.
template <class T, class Get, class Set>
TweenHandle DoFloat(T& target, Get get, Set set, float to, float seconds, Ease ease = kDefaultEase) {
    static_assert(std::is_base_of_v<Object, T>);
    TweenManager* manager = TweenManager::For(target);
    if (!manager)
        return {};
    return manager->StartFloat(
        target, [get](Object& o) { return static_cast<float>(get(static_cast<T&>(o))); },
        [set](Object& o, float v) { set(static_cast<T&>(o), v); }, to, seconds, ease);
}

// Stops every tween of `target` (with `complete`: each jumps to its end value first). Returns how
// many were stopped.
int DoKill(const Object& target, bool complete = false);

}  // namespace engine
