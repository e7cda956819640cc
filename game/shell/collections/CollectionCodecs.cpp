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
