/*
 * Binds the physics components to a component registry, so that data can read and write their
 * properties by name. Each property pairs a getter with the component's own setter, so a loaded
 * collider value takes the same path as one set from code, shape update included. Two codecs
 * handle the values that JSON may spell in more than one way, a capsule's axis and a body's
 * constraints. The colliders share one helper for their common properties and then chain their own
 * onto the builder it returns.
 */
#include "engine/physics/PhysicsRegistration.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The axis a capsule lies along.
struct AxisCodec : PlainCodec<int> {
    // Letter case counts: "Z" gives 2 while "z" fails. A number is stored in `out` before its
    // range is checked, so `out` means something only when the result is true.
    static bool Parse(const Json& j, int& out, FieldParseContext& ctx) {
        static const char* const names[] = {"X", "Y", "Z"};
        if (j.is_string()) {
            for (int i = 0; i < 3; ++i) {
                if (j.get_ref<const std::string&>() == names[i]) {
                    out = i;
                    return true;
                }
            }
            return ctx.Fail("expected \"X\", \"Y\" or \"Z\"");
        }
        if (!FieldCodec<int>::Parse(j, out, ctx))
            return false;
        return out >= 0 && out <= 2 ? true : ctx.Fail("expected 0, 1 or 2");
    }
    // Writes the number even when the axis was read as a letter: "Y" comes back as 1, which Parse
    // also takes.
    static Json Write(int v, FieldWriteContext&) { return v; }
};

// The six single flags must stay in front: ConstraintsCodec::Write walks just those entries, while
// Parse searches the whole table.
const std::pair<const char*, uint32_t> kConstraintNames[] = {
    {"FreezePositionX", kFreezePositionX},
    {"FreezePositionY", kFreezePositionY},
    {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX},
    {"FreezeRotationY", kFreezeRotationY},
    {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},
    {"FreezeRotation", kFreezeRotation},
    {"FreezeAll", kFreezeAll},
};

struct ConstraintsCodec : PlainCodec<uint32_t> {
    static bool Parse(const Json& j, uint32_t& out, FieldParseContext& ctx) {
        if (j.is_number()) {
            if (!FieldCodec<uint32_t>::Parse(j, out, ctx))
                return false;
            // kFreezeAll covers bits 1 to 6, so 0 to 126 in even numbers passes, while 1 or 128 is
            // refused.
            return (out & ~uint32_t{kFreezeAll}) == 0 ? true : ctx.Fail("unknown constraint bits");
        }
        if (!j.is_array())
            return ctx.Fail("expected a number or a list of constraint names");
        // Starting from no flags makes an empty list mean no constraints. Names are or-ed in, so
        // repeated or overlapping ones, such as "FreezePosition" with "FreezePositionX", do no
        // harm.
        out = kConstraintsNone;
        for (const Json& name : j) {
            bool known = false;
            for (const auto& [text, bits] : kConstraintNames) {
                if (name.is_string() && name.get_ref<const std::string&>() == text) {
                    out |= bits;
                    known = true;
                }
            }
            // An element that is not a string ends here too, because it can match no name.
            if (!known)
                return ctx.Fail("unknown constraint " + name.dump());
        }
        return true;
    }
    // The single flags only, so that every value reads back the same.
    static Json Write(uint32_t v, FieldWriteContext&) {
        // A combined value is split up: kFreezePosition, 14, is written as the three position
        // names, and reading them gives 14 again.
        Json out = Json::array();
        for (size_t i = 0; i < 6; ++i)
            if (v & kConstraintNames[i].second)
                out.push_back(kConstraintNames[i].first);
        return out;
    }
};

// Registers the properties every collider has and hands back the builder, so the caller can go on
// with those of its own type.
template <class T>
ComponentTypeBuilder<T> RegisterCollider(ComponentRegistry& registry, const char* name) {
    auto type = registry.Register<T>(name);
    type.template Property<bool>(
            "isTrigger", [](const T& c) { return c.isTrigger(); },
            [](T& c, const bool& v) { c.set_isTrigger(v); })
        .template Property<Vector3>(
            "center", [](const T& c) { return c.center(); }, [](T& c, const Vector3& v) { c.set_center(v); });
    return type;
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterCollider<BoxCollider>(registry, "BoxCollider")
        .Property<Vector3>(
            "size", [](const BoxCollider& c) { return c.size(); },
            [](BoxCollider& c, const Vector3& v) { c.set_size(v); });
    RegisterCollider<SphereCollider>(registry, "SphereCollider")
        .Property<float>(
            "radius", [](const SphereCollider& c) { return c.radius(); },
            [](SphereCollider& c, const float& v) { c.set_radius(v); });
    RegisterCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Property<float>(
            "radius", [](const CapsuleCollider& c) { return c.radius(); },
            [](CapsuleCollider& c, const float& v) { c.set_radius(v); })
        .Property<float>(
            "height", [](const CapsuleCollider& c) { return c.height(); },
            [](CapsuleCollider& c, const float& v) { c.set_height(v); })
        .Property<int, AxisCodec>(
            "direction", [](const CapsuleCollider& c) { return c.direction(); },
            [](CapsuleCollider& c, const int& v) { c.set_direction(v); });

    // Of these setters only the one for isKinematic tells the physics world; the others just store
    // a value that the next step reads.
    registry.Register<Rigidbody>("Rigidbody")
        .Property<Vector3>(
            "velocity", [](const Rigidbody& b) { return b.velocity(); },
            [](Rigidbody& b, const Vector3& v) { b.set_velocity(v); })
        .Property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
            [](Rigidbody& b, const bool& v) { b.set_isKinematic(v); })
        .Property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
            [](Rigidbody& b, const bool& v) { b.set_useGravity(v); })
        .Property<uint32_t, ConstraintsCodec>(
            "constraints", [](const Rigidbody& b) { return b.constraints(); },
            [](Rigidbody& b, const uint32_t& v) { b.set_constraints(v); });
}

}  // namespace engine
