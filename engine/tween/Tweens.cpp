/*
 * Implements the tween calls of game code as thin wrappers over the TweenManager service of the
 * target's world. The transform calls choose a property, an end vector and an axis mask, and
 * nearly all go through Vector, which has the manager read the start value. DoLocalRotateBy
 * supplies its own start angles, and DoKill looks the manager up from the target.
 */
#include "engine/tween/Tweens.h"

#include "engine/loop/World.h"

namespace engine {

namespace {
TweenHandle Vector(Transform& t, TweenProperty property, const Vector3& to, uint8_t axes, float seconds,
                   Ease ease) {
    return t.world().Service<TweenManager>().StartVector(t, property, to, axes, seconds, ease);
}
// Puts `v` into one component. The others do not matter as long as the caller passes the mask of
// the same axis: DoMoveY to 5 pairs Axis(1, 5) with TweenAxis::Y, bit 1.
Vector3 Axis(int axis, float v) {
    Vector3 out;
    out[axis] = v;
    return out;
}
}  // namespace

TweenHandle DoMove(Transform& t, const Vector3& to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::Position, to, TweenAxis::All, seconds, ease);
}
// Drives x alone, so tweens on y and z can run beside it.
TweenHandle DoMoveX(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::Position, Axis(0, to), TweenAxis::X, seconds, ease);
}
TweenHandle DoMoveY(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::Position, Axis(1, to), TweenAxis::Y, seconds, ease);
}
TweenHandle DoMoveZ(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::Position, Axis(2, to), TweenAxis::Z, seconds, ease);
}

TweenHandle DoLocalMove(Transform& t, const Vector3& to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalPosition, to, TweenAxis::All, seconds, ease);
}
TweenHandle DoLocalMoveX(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalPosition, Axis(0, to), TweenAxis::X, seconds, ease);
}
TweenHandle DoLocalMoveY(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalPosition, Axis(1, to), TweenAxis::Y, seconds, ease);
}
TweenHandle DoLocalMoveZ(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalPosition, Axis(2, to), TweenAxis::Z, seconds, ease);
}

TweenHandle DoScale(Transform& t, const Vector3& to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalScale, to, TweenAxis::All, seconds, ease);
}
TweenHandle DoScale(Transform& t, float uniform, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalScale, Vector3::One() * uniform, TweenAxis::All, seconds, ease);
}
TweenHandle DoScaleX(Transform& t, float to, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalScale, Axis(0, to), TweenAxis::X, seconds, ease);
}

TweenHandle DoLocalRotate(Transform& t, const Vector3& toEuler, float seconds, Ease ease) {
    return Vector(t, TweenProperty::LocalEuler, toEuler, TweenAxis::All, seconds, ease);
}
// The angles are read once and serve both ends, so the distance is exactly `deltaEuler`: from z 90
// by -360 the tween runs to -270.
TweenHandle DoLocalRotateBy(Transform& t, const Vector3& deltaEuler, float seconds, Ease ease) {
    const Vector3 from = t.localEulerAngles();
    return t.world().Service<TweenManager>().StartEuler(t, from, from + deltaEuler, seconds, ease);
}

// Returns 0 when the target has no manager. Float tweens bound to another component of the same
// object are not stopped.
int DoKill(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::For(target);
    return manager ? manager->Kill(target, complete) : 0;
}

}  // namespace engine
