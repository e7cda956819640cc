// Tells what a component is to the physics (a behaviour to send trigger messages to, a rigid
// body), remembering the answer per dynamic type: walking every component of an object, or of each
// object up a hierarchy, then costs no cast search after a type's first visit.
#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

class Behaviour;
class Component;
class Rigidbody;

class ComponentKinds {
public:
    // The component as a behaviour, or null when it is none.
    Behaviour* AsBehaviour(Component& component);
    // The component as a rigid body, or null when it is none.
    Rigidbody* AsRigidbody(Component& component);

private:
    struct Kind {
        bool behaviour = false;
        bool rigidbody = false;
    };
    const Kind& Of(Component& component);

    std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace engine
