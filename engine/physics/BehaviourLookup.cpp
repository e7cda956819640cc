#include "engine/physics/BehaviourLookup.h"

#include "engine/scene/Behaviour.h"

namespace engine {

Behaviour* BehaviourLookup::AsBehaviour(Component& component) {
    const std::type_info* type = &typeid(component);
    auto it = isBehaviour_.find(type);
    if (it == isBehaviour_.end())
        it = isBehaviour_.emplace(type, dynamic_cast<Behaviour*>(&component) != nullptr).first;
    // Behaviour has Component as its only base, so a behaviour's component part is its own.
    return it->second ? static_cast<Behaviour*>(&component) : nullptr;
}

}  // namespace engine
