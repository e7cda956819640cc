// How a value of a component field is read from the project's JSON files, applied to a new
// component and written back. FieldCodec<V> exists for bool, integers, floats, text, enums (as
// ints), vectors, quaternions, colours, rects, lists and weak references to objects, transforms
// and components; a module adds a value type of its own by specialising FieldCodec for it.
//
// A codec has a `Parsed` form (what a template keeps: the value, or where a reference points),
// `Parse(json, parsed, ctx)`, a static `Apply(parsed, ctx)` giving the value for one instance and
// `Write(value, ctx)`.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Keeps the authored order of keys, so fields are applied in the order they are written.
using Json = nlohmann::ordered_json;

// Where a reference points: an object or component of the same file (`slot`), or, in a clone, a
// target outside the copied subtree (`external`). Neither: null.
struct RefTarget {
    int slot = -1;
    int external = -1;
    bool IsNull() const { return slot < 0 && external < 0; }
};

class FieldParseContext {
public:
    virtual ~FieldParseContext() = default;
    // Records why a value was refused; returns false so that a codec can `return ctx.Fail(...)`.
    bool Fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }
    const std::string& error() const { return error_; }
    // Reads null, {"ref": id} or (clones) {"external": n}.
    virtual bool ReadRef(const Json& value, RefTarget& out) = 0;

private:
    std::string error_;
};

class FieldApplyContext {
public:
    virtual ~FieldApplyContext() = default;
    // The object or component a reference names in the instance being built; nullptr for null.
    virtual Object* Target(const RefTarget& target) = 0;
    // Reports a problem with the field being applied (the field is left as it is).
    virtual void Report(const std::string& reason) = 0;
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // The JSON form of a reference to `target` (null for nullptr).
    virtual Json RefTo(const Object* target) = 0;
};

// Readable name of a C++ type for messages.
std::string TypeDisplayName(const std::type_info& type);

template <class V, class Enable = void>
struct FieldCodec;  // a field type without a codec does not compile

template <class V>
struct PlainCodec {
    using Parsed = V;
    static V Apply(const Parsed& parsed, FieldApplyContext&) { return parsed; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool Parse(const Json& j, bool& out, FieldParseContext& ctx) {
        if (!j.is_boolean())
            return ctx.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, FieldWriteContext&) { return v; }
};

namespace detail {
bool ParseInteger(const Json& j, long long min, unsigned long long max, long long& asSigned,
                  unsigned long long& asUnsigned, bool& negative, FieldParseContext& ctx);
bool ParseNumber(const Json& j, double& out, FieldParseContext& ctx);
// An array of `required`..`count` numbers or an object with `names` (the first `required` needed).
bool ParseFloats(const Json& j, float* out, int count, int required, const char* const* names,
                 FieldParseContext& ctx);
}  // namespace detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : PlainCodec<V> {
    static bool Parse(const Json& j, V& out, FieldParseContext& ctx) {
        long long s = 0;
        unsigned long long u = 0;
        bool negative = false;
        if (!detail::ParseInteger(j, static_cast<long long>(std::numeric_limits<V>::min()),
                                  static_cast<unsigned long long>(std::numeric_limits<V>::max()), s, u,
                                  negative, ctx))
            return false;
        out = negative ? static_cast<V>(s) : static_cast<V>(u);
        return true;
    }
    static Json Write(V v, FieldWriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : PlainCodec<V> {
    static bool Parse(const Json& j, V& out, FieldParseContext& ctx) {
        double d = 0;
        if (!detail::ParseNumber(j, d, ctx))
            return false;
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max()))
            return ctx.Fail("the value is out of range for a " + TypeDisplayName(typeid(V)));
        out = static_cast<V>(d);
        return true;
    }
    static Json Write(V v, FieldWriteContext&) { return v; }
};

// Enums as their integer values; a field registered with Enum() also takes names.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    using Underlying = std::underlying_type_t<E>;
    static bool Parse(const Json& j, E& out, FieldParseContext& ctx) {
        Underlying v{};
        if (!FieldCodec<Underlying>::Parse(j, v, ctx))
            return false;
        out = static_cast<E>(v);
        return true;
    }
    static Json Write(E v, FieldWriteContext& ctx) {
        return FieldCodec<Underlying>::Write(static_cast<Underlying>(v), ctx);
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static bool Parse(const Json& j, std::string& out, FieldParseContext& ctx) {
        if (!j.is_string())
            return ctx.Fail("expected a text");
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, FieldWriteContext&) { return v; }
};

// Vectors, quaternions and rects: an array of numbers or an object with the component names.
template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static bool Parse(const Json& j, Vector2& out, FieldParseContext& ctx);
    static Json Write(const Vector2& v, FieldWriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static bool Parse(const Json& j, Vector3& out, FieldParseContext& ctx);
    static Json Write(const Vector3& v, FieldWriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> : PlainCodec<Vector4> {
    static bool Parse(const Json& j, Vector4& out, FieldParseContext& ctx);
    static Json Write(const Vector4& v, FieldWriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Quaternion> : PlainCodec<Quaternion> {
    static bool Parse(const Json& j, Quaternion& out, FieldParseContext& ctx);
    static Json Write(const Quaternion& q, FieldWriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};
template <>
struct FieldCodec<Rect> : PlainCodec<Rect> {
    static bool Parse(const Json& j, Rect& out, FieldParseContext& ctx);
    static Json Write(const Rect& r, FieldWriteContext&) {
        return Json::array({r.x, r.y, r.width, r.height});
    }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, {"r", "g", "b", "a"}, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static bool Parse(const Json& j, Color& out, FieldParseContext& ctx);
    static Json Write(const Color& c, FieldWriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    using Element = FieldCodec<E>;
    using Parsed = std::vector<typename Element::Parsed>;
    static bool Parse(const Json& j, Parsed& out, FieldParseContext& ctx) {
        if (!j.is_array())
            return ctx.Fail("expected a list");
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename Element::Parsed item{};
            if (!Element::Parse(j[i], item, ctx))
                return ctx.Fail("item " + std::to_string(i) + ": " + ctx.error());
            out.push_back(std::move(item));
        }
        return true;
    }
    static std::vector<E> Apply(const Parsed& parsed, FieldApplyContext& ctx) {
        std::vector<E> out;
        out.reserve(parsed.size());
        for (const auto& item : parsed)
            out.push_back(Element::Apply(item, ctx));
        return out;
    }
    static Json Write(const std::vector<E>& v, FieldWriteContext& ctx) {
        Json out = Json::array();
        for (const auto& item : v)
            out.push_back(Element::Write(item, ctx));
        return out;
    }
};

namespace detail {
template <class T>
const Object* AsObject(const T* p) {
    if (!p)
        return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return p;
    } else {
        return dynamic_cast<const Object*>(p);
    }
}

// What a reference of type T means for the named target: an object id names the object, its
// transform or its first component of type T; a component id names that component (or, for a
// GameObject or Transform field, its object).
template <class T>
T* ConvertRef(Object* target, FieldApplyContext& ctx) {
    if (!target)
        return nullptr;
    auto* object = dynamic_cast<GameObject*>(target);
    auto* component = object ? nullptr : dynamic_cast<Component*>(target);
    if constexpr (std::is_same_v<T, Object>) {
        return target;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return object ? object : (component ? &component->gameObject() : nullptr);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return object ? &object->transform() : (component ? &component->transform() : nullptr);
    } else {
        if (component) {
            if (T* t = dynamic_cast<T*>(component))
                return t;
            ctx.Report("the referenced component of '" + component->gameObject().name() + "' is a " +
                       TypeDisplayName(typeid(*component)) + ", not a " + TypeDisplayName(typeid(T)));
            return nullptr;
        }
        if (object) {
            if (T* t = object->GetComponent<T>())
                return t;
            ctx.Report("object '" + object->name() + "' has no " + TypeDisplayName(typeid(T)));
        }
        return nullptr;
    }
}
}  // namespace detail

template <class T>
struct FieldCodec<WeakRef<T>> {
    using Parsed = RefTarget;
    static bool Parse(const Json& j, RefTarget& out, FieldParseContext& ctx) { return ctx.ReadRef(j, out); }
    static WeakRef<T> Apply(const RefTarget& target, FieldApplyContext& ctx) {
        if (target.IsNull())
            return {};
        return WeakRef<T>(detail::ConvertRef<T>(ctx.Target(target), ctx));
    }
    static Json Write(const WeakRef<T>& ref, FieldWriteContext& ctx) {
        return ctx.RefTo(detail::AsObject<T>(ref.Get()));
    }
};

// An enum field that also takes (and writes) names.
template <class E>
class EnumCodec : public PlainCodec<E> {
public:
    explicit EnumCodec(std::vector<std::pair<std::string, E>> names) : names_(std::move(names)) {}
    bool Parse(const Json& j, E& out, FieldParseContext& ctx) const {
        if (j.is_string()) {
            for (const auto& [name, value] : names_) {
                if (name == j.get_ref<const std::string&>()) {
                    out = value;
                    return true;
                }
            }
            std::string known;
            for (const auto& entry : names_)
                known += (known.empty() ? "" : ", ") + entry.first;
            return ctx.Fail("unknown name '" + j.get<std::string>() + "' (known: " + known + ")");
        }
        return FieldCodec<E>::Parse(j, out, ctx);
    }
    Json Write(E v, FieldWriteContext& ctx) const {
        for (const auto& [name, value] : names_)
            if (value == v)
                return name;
        return FieldCodec<E>::Write(v, ctx);
    }

private:
    std::vector<std::pair<std::string, E>> names_;
};

// A 32-bit layer mask: a number, one layer name, or a list of layer names.
struct LayerMaskCodec : PlainCodec<uint32_t> {
    static bool Parse(const Json& j, uint32_t& out, FieldParseContext& ctx);
    static Json Write(uint32_t v, FieldWriteContext&) { return v; }
};

}  // namespace engine
