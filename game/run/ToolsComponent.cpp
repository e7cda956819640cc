/*
 * Answers direction questions by posing rotateObj: each method builds a quaternion, Turned writes
 * it to the transform, and a small lambda reads the wanted vector or rotation back. The transform
 * keeps that pose afterwards, so each call overwrites what the one before left.
 */
#include "game/run/ToolsComponent.h"

namespace frimble {

namespace {

// Turns `t` to the Euler angles and reads `read` of it; zero without a transform.
template <class Read>
auto Turned(engine::Transform* t, const engine::Quaternion& rotation, Read read) -> decltype(read(*t)) {
    if (!t)
        return {};
    t->set_rotation(rotation);
    return read(*t);
}

}  // namespace

engine::Vector3 ToolsComponent::GetAngleForward(const engine::Vector3& angle) {
    return Turned(rotateObj.Get(), engine::Quaternion::Euler(angle),
                  [](engine::Transform& t) { return t.forward(); });
}

engine::Vector3 ToolsComponent::GetAngleUp(const engine::Vector3& angle) {
    return Turned(rotateObj.Get(), engine::Quaternion::Euler(angle),
                  [](engine::Transform& t) { return t.up(); });
}

engine::Vector3 ToolsComponent::GetEulerAngleThroughForward(const engine::Vector3& forward) {
    return Turned(rotateObj.Get(), engine::Quaternion::LookRotation(forward),
                  [](engine::Transform& t) { return t.eulerAngles(); });
}

engine::Quaternion ToolsComponent::GetQuaternionThroughForward(const engine::Vector3& forward) {
    // The `{}` that Turned gives without a transform is whatever a default Quaternion holds, so
    // the identity is returned explicitly before Turned is reached.
    if (!rotateObj)
        return engine::Quaternion::Identity();
    return Turned(rotateObj.Get(), engine::Quaternion::LookRotation(forward),
                  [](engine::Transform& t) { return t.rotation(); });
}

}  // namespace frimble
