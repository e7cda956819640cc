/*
 * Resolves a property name in two stages: the built-in channels are compared first, then a
 * process-wide list of prefixes is searched for the longest match, whose resolver fills in the
 * result. Register and Unregister edit that list, and Resolve only reads it. Since the built-in
 * names are tried first, a registered prefix cannot take over a valid channel such as
 * localScale.x.
 */
#include "engine/anim/AnimationBindings.h"

#include <vector>

#include "engine/scene/Transform.h"

namespace engine::AnimationBindings {

namespace {
struct Entry {
    std::string prefix;
    Resolver resolver;
};

// The list is built on the first call, so code that registers during static initialization finds
// it ready whatever the order of the source files.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// The character after the prefix must be a dot: "material" matches "material._Color.r" but not
// "materials.x".
bool Matches(std::string_view property, std::string_view prefix) {
    return property.size() >= prefix.size() && property.substr(0, prefix.size()) == prefix &&
           (property.size() == prefix.size() || property[prefix.size()] == '.');
}

bool BuiltIn(std::string_view property, AnimatedProperty& out) {
    if (property == "active") {
        out.kind = AnimatedProperty::Kind::Active;
        return true;
    }
    struct Channel {
        std::string_view name;
        AnimatedProperty::Kind kind;
    };
    static constexpr Channel channels[] = {{"localPosition", AnimatedProperty::Kind::LocalPosition},
                                           {"localEulerAngles", AnimatedProperty::Kind::LocalEuler},
                                           {"localScale", AnimatedProperty::Kind::LocalScale}};
    for (const Channel& c : channels) {
        // The two extra characters are the dot and one axis letter. "localScale.y" has 10 + 2
        // characters and gives axis 1, while "localScale" alone does not pass.
        if (property.size() == c.name.size() + 2 && Matches(property, c.name)) {
            char axis = property.back();
            // Ends only the built-in search; Resolve still tries the registered prefixes for a
            // name such as "localScale.w".
            if (axis < 'x' || axis > 'z')
                return false;
            out.kind = c.kind;
            out.axis = axis - 'x';
            return true;
        }
    }
    return false;
}
}  // namespace

void Register(std::string prefix, Resolver resolver) {
    for (Entry& e : Registry()) {
        if (e.prefix == prefix) {
            e.resolver = std::move(resolver);
            return;
        }
    }
    Registry().push_back({std::move(prefix), std::move(resolver)});
}

void Unregister(std::string_view prefix) {
    std::erase_if(Registry(), [prefix](const Entry& e) { return e.prefix == prefix; });
}

bool Resolve(Transform& bound, std::string_view property, AnimatedProperty& out) {
    out = AnimatedProperty{};
    if (BuiltIn(property, out))
        return true;
    const Entry* best = nullptr;
    for (const Entry& e : Registry())
        if (Matches(property, e.prefix) && (!best || e.prefix.size() > best->prefix.size()))
            best = &e;
    // Only the longest match is asked; if it refuses, shorter prefixes are not tried. A result
    // without a writer or a living target is refused as well, and the reset removes whatever the
    // resolver had filled in.
    if (!best || !best->resolver(bound, property, out) || !out.write || !out.target) {
        out = AnimatedProperty{};
        return false;
    }
    // Set after the resolver has run, so a resolver need not set the kind, and any it did set is
    // overwritten.
    out.kind = AnimatedProperty::Kind::Custom;
    return true;
}

}  // namespace engine::AnimationBindings
