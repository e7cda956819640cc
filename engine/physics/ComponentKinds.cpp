#include "engine/physics/ComponentKinds.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace engine {

const ComponentKinds::Kind& ComponentKinds::Of(Component& component) {
    const std::type_info* type = &typeid(component);
    auto it = kinds_.find(type);
    if (it == kinds_.end()) {
        Kind kind;
        kind.behaviour = dynamic_cast<Behaviour*>(&component) != nullptr;
        kind.rigidbody = dynamic_cast<Rigidbody*>(&component) != nullptr;
        it = kinds_.emplace(type, kind).first;
    }
    return it->second;
}

// Behaviour and Rigidbody have Component as their only base, so the component part of either is
// the object itself and a plain cast finds it.
Behaviour* ComponentKinds::AsBehaviour(Component& component) {
    return Of(component).behaviour ? static_cast<Behaviour*>(&component) : nullptr;
}

Rigidbody* ComponentKinds::AsRigidbody(Component& component) {
    return Of(component).rigidbody ? static_cast<Rigidbody*>(&component) : nullptr;
}

}  // namespace engine
