// Scene and template registration of the physics components: BoxCollider, SphereCollider,
// CapsuleCollider and Rigidbody. A capsule's "direction" is 0..2 or "X", "Y", "Z"; a body's
// "constraints" is a number or a list of flag names ("FreezePositionX" ... "FreezeRotationZ",
// "FreezePosition", "FreezeRotation", "FreezeAll").
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
