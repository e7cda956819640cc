/*
 * Holds the parsing half of the field codecs that are not templates, plus the number helpers the
 * templates in the header call. A parser returns true with its result, or false after leaving a
 * reason in the context. The vector, quaternion and rect parsers share one path: ParseFloats fills
 * a local array, which is copied to the output only on success, so a refused value leaves the
 * output as it was.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/util/ColorUtility.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/NarrowFloat.h"
#include "engine/scene/Layers.h"

namespace engine {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails, the raw type name is used, so a message still has something to show.
    std::string out = status == 0 && name ? name.get() : type.name();
    // Matches only at the start: "engine::Camera" becomes "Camera", while a prefix inside template
    // arguments stays.
    if (out.rfind("engine::", 0) == 0)
        out.erase(0, 8);
    return out;
}

namespace detail {

// On success `negative` tells which output holds the value: asSigned when true, asUnsigned when
// false. The caller must read only that one.
bool ParseInteger(const Json& j, long long min, unsigned long long max, long long& asSigned,
                  unsigned long long& asUnsigned, bool& negative, FieldParseContext& ctx) {
    auto outOfRange = [&] {
        return ctx.Fail("the value is out of range (" + std::to_string(min) + ".." + std::to_string(max) +
                        ")");
    };
    // Must come before the next test, since is_number_integer() is true for unsigned values as
    // well, and reading one above the signed maximum as long long would change it. `min` needs no
    // check here because the integer codec passes a type's lowest value, which is never above
    // zero.
    if (j.is_number_unsigned()) {
        asUnsigned = j.get<unsigned long long>();
        negative = false;
        return asUnsigned <= max ? true : outOfRange();
    }
    if (j.is_number_integer()) {
        asSigned = j.get<long long>();
        negative = asSigned < 0;
        // For an unsigned field `min` is 0, so -1 is refused here rather than wrapping to a large
        // number.
        if (negative)
            return asSigned >= min ? true : outOfRange();
        asUnsigned = static_cast<unsigned long long>(asSigned);
        return asUnsigned <= max ? true : outOfRange();
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 3.0 passes as 3 and 3.5 is refused. NaN is refused here too, as it differs from itself;
        // infinity gets through and is stopped by the range test.
        if (std::floor(d) != d)
            return ctx.Fail("expected a whole number");
        // max + 1 as a double is exact where max itself may round up (2^64 - 1 becomes 2^64).
        if (d < static_cast<double>(min) || !(d < static_cast<double>(max) + 1.0))
            return outOfRange();
        // The casts rely on the range test above, because converting a double that does not fit
        // the integer type is undefined.
        negative = d < 0;
        if (negative)
            asSigned = static_cast<long long>(d);
        else
            asUnsigned = static_cast<unsigned long long>(d);
        return true;
    }
    return ctx.Fail("expected a whole number");
}

// Whole numbers are accepted as well. The limits of the target type are left to the calling codec.
bool ParseNumber(const Json& j, double& out, FieldParseContext& ctx) {
    if (!j.is_number())
        return ctx.Fail("expected a number");
    out = j.get<double>();
    return true;
}

// Array order follows `names`, and an optional entry that is absent leaves its slot in `out`
// untouched, so callers fill in defaults first. A failure part way through may already have
// changed earlier slots, which is why callers pass a scratch array.
bool ParseFloats(const Json& j, float* out, int count, int required, const char* const* names,
                 FieldParseContext& ctx) {
    std::string shape = "expected [";
    for (int i = 0; i < count; ++i)
        shape += std::string(i ? ", " : "") + names[i];
    shape += "] or an object with those keys";
    if (j.is_array()) {
        // With `required` 3 and `count` 4, as for colours, lists of three or four numbers pass.
        if (static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > count)
            return ctx.Fail(shape);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                return ctx.Fail(shape);
            if (!NarrowToFloat(j[i].get<double>(), out[i]))
                return ctx.Fail(std::string("'") + names[i] + "' is out of range for a float");
        }
        return true;
    }
    if (j.is_object()) {
        // Unknown keys are refused before values are read. Otherwise a colour with "alpha" instead
        // of "a" would load with the default alpha and no message.
        for (const auto& item : j.items()) {
            bool known = false;
            for (int i = 0; i < count; ++i)
                known = known || item.key() == names[i];
            if (!known)
                return ctx.Fail(shape + " (unknown key '" + item.key() + "')");
        }
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) {
                // Only the first `required` names are mandatory, so optional ones have to come
                // last in `names`.
                if (i < required)
                    return ctx.Fail(shape + " (missing '" + names[i] + "')");
                continue;
            }
            if (!it->is_number())
                return ctx.Fail(shape);
            if (!NarrowToFloat(it->get<double>(), out[i]))
                return ctx.Fail(std::string("'") + names[i] + "' is out of range for a float");
        }
        return true;
    }
    return ctx.Fail(shape);
}

}  // namespace detail

bool FieldCodec<Vector2>::Parse(const Json& j, Vector2& out, FieldParseContext& ctx) {
    static const char* const names[] = {"x", "y"};
    float v[2] = {out.x, out.y};
    if (!detail::ParseFloats(j, v, 2, 2, names, ctx))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Parse(const Json& j, Vector3& out, FieldParseContext& ctx) {
    static const char* const names[] = {"x", "y", "z"};
    float v[3] = {out.x, out.y, out.z};
    if (!detail::ParseFloats(j, v, 3, 3, names, ctx))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Vector4>::Parse(const Json& j, Vector4& out, FieldParseContext& ctx) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float v[4] = {out.x, out.y, out.z, out.w};
    if (!detail::ParseFloats(j, v, 4, 4, names, ctx))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// w comes last, so the identity rotation is written [0, 0, 0, 1].
bool FieldCodec<Quaternion>::Parse(const Json& j, Quaternion& out, FieldParseContext& ctx) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float v[4] = {out.x, out.y, out.z, out.w};
    if (!detail::ParseFloats(j, v, 4, 4, names, ctx))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Rect>::Parse(const Json& j, Rect& out, FieldParseContext& ctx) {
    static const char* const names[] = {"x", "y", "width", "height"};
    float v[4] = {out.x, out.y, out.width, out.height};
    if (!detail::ParseFloats(j, v, 4, 4, names, ctx))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Color>::Parse(const Json& j, Color& out, FieldParseContext& ctx) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (!ColorUtility::TryParseHtmlString(text, out))
            return ctx.Fail("'" + text + "' is not a hexadecimal colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Starts from alpha 1 rather than from `out`, so [1, 0, 0] gives (1, 0, 0, 1) whatever the
    // output held before.
    float v[4] = {0, 0, 0, 1};
    // This replaces the reason ParseFloats recorded, because its text does not mention the
    // "#RRGGBB" form.
    if (!detail::ParseFloats(j, v, 4, 3, names, ctx))
        return ctx.Fail("expected [r, g, b], [r, g, b, a], an object with those keys or \"#RRGGBB\"");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool LayerMaskCodec::Parse(const Json& j, uint32_t& out, FieldParseContext& ctx) {
    // Adds one named layer to `bits`. Since it ORs, repeating a name in a list changes nothing.
    auto layerBit = [&ctx](const Json& name, uint32_t& bits) {
        if (!name.is_string())
            return ctx.Fail("expected a layer name");
        int layer = Layers::NameToLayer(name.get<std::string>());
        if (layer < 0)
            return ctx.Fail("unknown layer '" + name.get<std::string>() + "'");
        bits |= Layers::Mask(layer);
        return true;
    };
    // A number is the whole mask, not a layer index, and must fit 0..4294967295.
    if (j.is_number())
        return FieldCodec<uint32_t>::Parse(j, out, ctx);
    // Bits are gathered here and stored only at the end, so an unknown name midway leaves `out`
    // unchanged. An empty list gives mask 0.
    uint32_t bits = 0;
    if (j.is_string()) {
        if (!layerBit(j, bits))
            return false;
    } else if (j.is_array()) {
        for (const auto& name : j)
            if (!layerBit(name, bits))
                return false;
    } else {
        return ctx.Fail("expected a number, a layer name or a list of layer names");
    }
    out = bits;
    return true;
}

}  // namespace engine
