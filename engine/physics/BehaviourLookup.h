// Tells whether a component is a behaviour, remembering the answer per dynamic type: a message
// offered to every component of an object then costs no cast search after a type's first visit.
#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

class Behaviour;
class Component;

class BehaviourLookup {
public:
    // The component as a behaviour, or null when it is none.
    Behaviour* AsBehaviour(Component& component);

private:
    std::unordered_map<const std::type_info*, bool> isBehaviour_;
};

}  // namespace engine
