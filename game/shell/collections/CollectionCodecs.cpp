/*
 * Reads and writes animation curves, clip transitions and gradients as JSON fields. Parsing is
 * strict for transitions and gradients: an unknown key fails, and the message names the keys that
 * are allowed. Both are built in a local object that replaces the output only after the whole
 * input has been read, so a failure leaves the output as it was. Nested errors get the name of
 * their key put in front on the way up, and the writers use the same key names as the parsers.
 */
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
            // Write puts null for a transition without a clip, so null is accepted here and leaves
            // the clip unset.
            if (value.is_null())
                continue;
            std::string error;
            transition.clip = AnimationClip::FromJson(nlohmann::json(value), error);
            if (!transition.clip)
                return ctx.Fail("clip: " + error);
        } else if (key == "fadeDuration" || key == "speed" || key == "normalizedStartTime") {
            // The three numeric keys share one branch; the conditional expression below picks the
            // member itself, not a copy, so the assignment lands in the matching field.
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
    // Keys that were absent from the input keep the defaults of ClipTransition.
    out = std::move(transition);
    return true;
}

Json FieldCodec<ClipTransition>::Write(const ClipTransition& transition, FieldWriteContext&) {
    Json out = Json::object();
    out["clip"] = transition.clip ? Json(transition.clip->ToJson()) : Json();
    out["fadeDuration"] = transition.fadeDuration;
    out["speed"] = transition.speed;
    // JSON has no NaN, so a NaN start time is expressed by leaving the key out, and Parse then
    // keeps the type's default for it.
    if (!std::isnan(transition.normalizedStartTime))
        out["normalizedStartTime"] = transition.normalizedStartTime;
    return out;
}

namespace {

bool ParseKeyTime(const Json& value, float& time, FieldParseContext& ctx) {
    if (!FieldCodec<float>::Parse(value, time, ctx))
        return false;
    // Both ends are allowed: 0 and 1 pass, 1.5 fails.
    if (time < 0 || time > 1)
        return ctx.Fail("a key's time must lie in 0..1");
    return true;
}

// Each key of a list: an object whose "time" and one value key (`valueKey`) are read by `read`.
template <class Key, class Read>
bool ParseKeys(const Json& list, const char* name, const char* valueKey, std::vector<Key>& out,
               FieldParseContext& ctx, Read read) {
    if (!list.is_array())
        return ctx.Fail(std::string(name) + ": expected a list of keys");
    for (const Json& item : list) {
        if (!item.is_object())
            return ctx.Fail(std::string(name) + ": expected key objects");
        // A fresh key for each item, so a "time" or value missing from one item takes the key
        // type's default and not the previous item's value.
        Key key;
        for (const auto& [k, v] : item.items()) {
            // The two accepted names may come in either order. For colorKeys the value key is
            // "color", so an "alpha" there is refused as unknown.
            const bool ok = k == "time" ? ParseKeyTime(v, key.time, ctx)
                            : k == valueKey
                                ? read(v, key)
                                : ctx.Fail("unknown key '" + k + "' (known: time, " + valueKey + ")");
            if (!ok)
                return ctx.Fail(std::string(name) + ": " + ctx.error());
        }
        // Keys read before a failing one stay in the list; the gradient parser passes lists of its
        // local object, which is dropped on failure.
        out.push_back(key);
    }
    return true;
}

}  // namespace

bool FieldCodec<frimble::Gradient>::Parse(const Json& j, frimble::Gradient& out, FieldParseContext& ctx) {
    if (!j.is_object())
        return ctx.Fail("expected a gradient object");
    frimble::Gradient gradient;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "mode") {
            // A value that is not a string matches neither mode name and so ends in the same error
            // as a wrong name.
            const std::string mode = value.is_string() ? value.get<std::string>() : "";
            if (mode == "Blend" || mode == "Fixed")
                gradient.mode =
                    mode == "Blend" ? frimble::Gradient::Mode::Blend : frimble::Gradient::Mode::Fixed;
            else
                ok = ctx.Fail("mode: expected \"Blend\" or \"Fixed\"");
        } else if (key == "colorKeys") {
            ok = ParseKeys(value, "colorKeys", "color", gradient.colorKeys, ctx,
                           [&](const Json& v, frimble::Gradient::ColorKey& k) {
                               return FieldCodec<Color>::Parse(v, k.color, ctx);
                           });
        } else if (key == "alphaKeys") {
            ok = ParseKeys(value, "alphaKeys", "alpha", gradient.alphaKeys, ctx,
                           [&](const Json& v, frimble::Gradient::AlphaKey& k) {
                               return FieldCodec<float>::Parse(v, k.alpha, ctx);
                           });
        } else {
            ok = ctx.Fail("unknown key '" + key + "' (known: mode, colorKeys, alphaKeys)");
        }
        if (!ok)
            return false;
    }
    // The lists hold the keys in file order up to here, so a file may list them in any order;
    // sorting waits until both lists have been read.
    gradient.SortKeys();
    out = std::move(gradient);
    return true;
}

Json FieldCodec<frimble::Gradient>::Write(const frimble::Gradient& gradient, FieldWriteContext& ctx) {
    Json out = Json::object();
    // Parse accepts just these two spellings, so they must stay the same in both places.
    out["mode"] = gradient.mode == frimble::Gradient::Mode::Blend ? "Blend" : "Fixed";
    Json colors = Json::array();
    for (const auto& k : gradient.colorKeys)
        colors.push_back(Json{{"color", FieldCodec<Color>::Write(k.color, ctx)}, {"time", k.time}});
    // Colours go through their own codec while alpha is a plain number, matching the two readers
    // that Parse hands to ParseKeys.
    Json alphas = Json::array();
    for (const auto& k : gradient.alphaKeys)
        alphas.push_back(Json{{"alpha", k.alpha}, {"time", k.time}});
    out["colorKeys"] = std::move(colors);
    out["alphaKeys"] = std::move(alphas);
    return out;
}

}  // namespace engine
