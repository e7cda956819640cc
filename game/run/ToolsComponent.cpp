#include "game/run/ToolsComponent.h"

namespace frimble {

engine::Vector3 ToolsComponent::GetAngleForward(const engine::Vector3& angle) {
    engine::Transform* t = rotateObj.Get();
    if (!t)
        return {};
    t->set_eulerAngles(angle);
    return t->forward();
}

engine::Vector3 ToolsComponent::GetAngleUp(const engine::Vector3& angle) {
    engine::Transform* t = rotateObj.Get();
    if (!t)
        return {};
    t->set_eulerAngles(angle);
    return t->up();
}

engine::Vector3 ToolsComponent::GetEulerAngleThroughForward(const engine::Vector3& forward) {
    engine::Transform* t = rotateObj.Get();
    if (!t)
        return {};
    t->set_rotation(engine::Quaternion::LookRotation(forward));
    return t->eulerAngles();
}

engine::Quaternion ToolsComponent::GetQuaternionThroughForward(const engine::Vector3& forward) {
    engine::Transform* t = rotateObj.Get();
    if (!t)
        return engine::Quaternion::Identity();
    t->set_rotation(engine::Quaternion::LookRotation(forward));
    return t->rotation();
}

}  // namespace frimble
