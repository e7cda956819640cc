#include "engine/scene/Behaviour.h"

#include "engine/loop/World.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    RefreshState(false);
}

void Behaviour::RefreshState(bool destroying) {
    GameObject& object = gameObject();
    if (destroying)
        destroyed_ = true;
    if (!destroyed_ && object.activeInHierarchy() && !awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the object's state; read it again.
    bool want = !destroyed_ && enabled_ && object.activeInHierarchy();
    if (want && !enabledState_) {
        enabledState_ = true;
        world().RegisterEnabled(*this);
        OnEnable();
    } else if (!want && enabledState_) {
        enabledState_ = false;
        world().UnregisterEnabled(*this);
        world().NotifyDisabled(*this);
        OnDisable();
    }
}

}  // namespace engine
