// Making live objects from templates, and copying live subtrees.
//
// Every object and component of the new subtree is created and every field set while the subtree
// is inactive; references are resolved; only then is each root placed under its parent and
// activated, so that Awake and OnEnable run in hierarchy order with every field already set.
#pragma once

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"

namespace engine {

class Scene;
class Transform;
class World;

// A fresh, independent copy of every root of `t` under `parent` (at the root of the world's active
// scene when null), in order. Returns the first root (nullptr for an empty template).
GameObject* Instantiate(World& world, const Template& t, Transform* parent = nullptr);
// As above, in the parent's world (World::Current() when the parent is null).
GameObject* Instantiate(const Template& t, Transform* parent);
// The roots of `t` as root objects of `scene`, in order (scene loading).
std::vector<GameObject*> InstantiateInScene(const Template& t, Scene& scene);

// The file form of a live subtree: the fields of registered component types (components of
// unregistered types are left out with a warning). References to targets inside the subtree
// become {"ref": id}; others become {"external": n} with the target appended to `externals`, or
// null when `externals` is null.
Json SerializeObject(const GameObject& root, const ComponentRegistry& registry,
                     std::vector<WeakRef<Object>>* externals = nullptr);

// A copy of a live subtree under `parent` (at the root of the active scene when null), made with
// the world's registry. References inside the subtree point at the copies; references outside keep
// pointing at their original targets. Only registered fields are copied.
GameObject* Clone(const GameObject& source, Transform* parent);
GameObject* Clone(const GameObject& source, Transform* parent, const ComponentRegistry& registry);

}  // namespace engine
