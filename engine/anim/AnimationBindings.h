// Turns a clip's property names into things a player can write. Transform channels
// (localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z) and "active" are built in;
// other systems add their own prefixes ("material._Color.r", "canvasGroup.alpha"...) with
// Register, resolved once when a player first binds a clip, never per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Transform;

// What one animated property resolves to.
struct AnimatedProperty {
    enum class Kind : uint8_t { None, LocalPosition, LocalEuler, LocalScale, Active, Custom };
    Kind kind = Kind::None;
    int axis = 0;                               // transform channels: 0 x, 1 y, 2 z
    WeakRef<Object> target;                     // Custom: handed to read and write while it lives
    std::function<void(Object&, float)> write;  // Custom
    std::function<float(Object&)> read;         // Custom, optional: the value before animation
};

namespace AnimationBindings {

// Resolves `property` (the full name, which starts with the registered prefix) on the object of
// `bound`; returns false when that object has nothing to animate under the name.
using Resolver = std::function<bool(Transform& bound, std::string_view property, AnimatedProperty& out)>;

// A property matches a prefix when it equals it or continues it after a '.'; the longest
// registered prefix wins. Registering a prefix again replaces its resolver.
void Register(std::string prefix, Resolver resolver);
void Unregister(std::string_view prefix);

// Built-in channels first, then the registered prefixes. False (and Kind::None) when unknown.
bool Resolve(Transform& bound, std::string_view property, AnimatedProperty& out);

}  // namespace AnimationBindings
}  // namespace engine
