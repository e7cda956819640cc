// A component: a piece of behaviour or data attached to one object, owned by it.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

protected:
    // Called once the component sits on its object, before any message.
    virtual void OnAttachedToObject() {}
    // The object's active-in-hierarchy state or the component's own enabled flag changed, or the
    // component is about to be destroyed (`destroying`). Behaviours turn this into their messages.
    virtual void RefreshState(bool destroying) { (void)destroying; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
