// Delivery of a pointer message to the handlers on an object: every enabled behaviour on it that
// implements the interface gets it, in component order; and the search for the first object, from
// a hit upwards, that handles a message.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::ExecuteEvents {

template <class Handler>
bool CanHandle(const GameObject& object) {
    if (!object.activeInHierarchy())
        return false;
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            return true;
    }
    return false;
}

// Sends `call(handler)` to every handler on `object`; true when there was one. Components added
// by a handler while this runs get the message too; removal is deferred to the end of the frame.
template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object)
        return false;
    bool handled = false;
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b || !b->isActiveAndEnabled())
            continue;
        if (auto* h = dynamic_cast<Handler*>(components[i].get())) {
            call(*h);
            handled = true;
        }
    }
    return handled;
}

// The first object from `object` up to the root that handles `Handler`, or null.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parentObject())
        if (CanHandle<Handler>(*o))
            return o;
    return nullptr;
}

// Sends to the first handler up the hierarchy; returns the object that took it, or null.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target)
        Execute<Handler>(target, call);
    return target;
}

}  // namespace engine::ExecuteEvents
