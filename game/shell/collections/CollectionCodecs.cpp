#include "game/shell/collections/CollectionCodecs.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

bool FieldCodec<AnimationCurve>::Parse(const Json& j, AnimationCurve& out, FieldParseContext& ctx) {
    std::string error;
    if (!AnimationCurve::FromJson(nlohmann::json(j), out, error))
        return ctx.Fail(error);
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, FieldWriteContext&) {
    return Json(curve.ToJson());
}

bool FieldCodec<ClipTransition>::Parse(const Json& j, ClipTransition& out, FieldParseContext& ctx) {
    if (!j.is_object())
        return ctx.Fail("expected a clip transition object");
    ClipTransition transition;
    for (const auto& [key, value] : j.items()) {
        if (key == "clip") {
            if (value.is_null())
                continue;
            std::string error;
            transition.clip = AnimationClip::FromJson(nlohmann::json(value), error);
            if (!transition.clip)
                return ctx.Fail("clip: " + error);
        } else if (key == "fadeDuration" || key == "speed" || key == "normalizedStartTime") {
            float number = 0;
            if (!FieldCodec<float>::Parse(value, number, ctx))
                return ctx.Fail(key + ": " + ctx.error());
            (key == "fadeDuration" ? transition.fadeDuration
             : key == "speed"      ? transition.speed
                                   : transition.normalizedStartTime) = number;
        } else {
            return ctx.Fail("unknown key '" + key +
                            "' (known: clip, fadeDuration, speed, normalizedStartTime)");
        }
    }
    out = std::move(transition);
    return true;
}

Json FieldCodec<ClipTransition>::Write(const ClipTransition& transition, FieldWriteContext&) {
    Json out = Json::object();
    out["clip"] = transition.clip ? Json(transition.clip->ToJson()) : Json();
    out["fadeDuration"] = transition.fadeDuration;
    out["speed"] = transition.speed;
    if (!std::isnan(transition.normalizedStartTime))
        out["normalizedStartTime"] = transition.normalizedStartTime;
    return out;
}

}  // namespace engine

namespace frimble {

namespace {

using engine::FieldCodec;
using engine::Json;

bool Fail(engine::FieldParseContext& ctx, const std::string& where) {
    return ctx.Fail(where + ": " + ctx.error());
}

// One property map of a material: {"<name>": value, ...}.
template <class V, class Set>
bool ParseProperties(const Json& j, const std::string& key, engine::FieldParseContext& ctx, Set&& set) {
    if (!j.is_object())
        return ctx.Fail(key + ": expected an object of property names");
    for (const auto& [name, value] : j.items()) {
        V parsed{};
        if (!FieldCodec<V>::Parse(value, parsed, ctx))
            return Fail(ctx, key + "." + name);
        set(name, parsed);
    }
    return true;
}

bool ParseMaterial(const Json& j, engine::MaterialPtr& out, engine::FieldParseContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object())
        return ctx.Fail("expected a material object or null");
    auto material = engine::Material::Create();
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "name") {
            std::string name;
            ok = FieldCodec<std::string>::Parse(value, name, ctx);
            material->set_name(std::move(name));
        } else if (key == "color") {
            ok = FieldCodec<engine::Color>::Parse(value, material->color, ctx);
        } else if (key == "mainTextureOffset") {
            ok = FieldCodec<engine::Vector2>::Parse(value, material->mainTextureOffset, ctx);
        } else if (key == "emission") {
            ok = FieldCodec<engine::Color>::Parse(value, material->emission, ctx);
        } else if (key == "transparent" || key == "unlit" || key == "doubleSided") {
            ok = FieldCodec<bool>::Parse(value,
                                         key == "transparent" ? material->transparent
                                         : key == "unlit"     ? material->unlit
                                                              : material->doubleSided,
                                         ctx);
        } else if (key == "floats") {
            if (!ParseProperties<float>(value, key, ctx,
                                        [&](const std::string& n, float v) { material->SetFloat(n, v); }))
                return false;
        } else if (key == "colors") {
            if (!ParseProperties<engine::Color>(
                    value, key, ctx,
                    [&](const std::string& n, const engine::Color& v) { material->SetColor(n, v); }))
                return false;
        } else if (key == "vectors") {
            if (!ParseProperties<engine::Vector4>(
                    value, key, ctx,
                    [&](const std::string& n, const engine::Vector4& v) { material->SetVector(n, v); }))
                return false;
        } else {
            return ctx.Fail("unknown key '" + key +
                            "' (known: name, color, mainTextureOffset, emission, transparent, unlit, "
                            "doubleSided, floats, colors, vectors)");
        }
        if (!ok)
            return Fail(ctx, key);
    }
    out = std::move(material);
    return true;
}

Json WriteMaterial(const engine::MaterialPtr& material, engine::FieldWriteContext& ctx) {
    if (!material)
        return Json();
    Json out = Json::object();
    out["name"] = material->name();
    out["color"] = FieldCodec<engine::Color>::Write(material->color, ctx);
    out["mainTextureOffset"] = FieldCodec<engine::Vector2>::Write(material->mainTextureOffset, ctx);
    out["emission"] = FieldCodec<engine::Color>::Write(material->emission, ctx);
    out["transparent"] = material->transparent;
    out["unlit"] = material->unlit;
    out["doubleSided"] = material->doubleSided;
    auto writeMap = [&](const char* key, const auto& properties) {
        if (properties.empty())
            return;
        Json map = Json::object();
        for (const auto& [name, value] : properties)
            map[name] = FieldCodec<std::decay_t<decltype(value)>>::Write(value, ctx);
        out[key] = std::move(map);
    };
    writeMap("floats", material->floatProperties());
    writeMap("colors", material->colorProperties());
    writeMap("vectors", material->vectorProperties());
    return out;
}

}  // namespace

bool MaterialGroupCodec::Parse(const Json& j, Parsed& out, engine::FieldParseContext& ctx) {
    if (!j.is_array())
        return ctx.Fail("expected a list of materials");
    Parsed materials;
    materials.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        engine::MaterialPtr material;
        if (!ParseMaterial(j[i], material, ctx))
            return Fail(ctx, "item " + std::to_string(i));
        materials.push_back(std::move(material));
    }
    out = std::move(materials);
    return true;
}

Json MaterialGroupCodec::Write(const std::vector<engine::MaterialPtr>& materials,
                               engine::FieldWriteContext& ctx) {
    Json out = Json::array();
    for (const auto& material : materials)
        out.push_back(WriteMaterial(material, ctx));
    return out;
}

}  // namespace frimble
