// How the collections' curve and clip fields are written in scene and template files.
//
// A curve is the engine's curve form: {"keys": [{"time": 0, "value": 1, "inTangent": 0,
// "outTangent": 0}, ...]}. A clip transition is {"clip": <clip JSON or null>, "fadeDuration": 0.25,
// "speed": 1, "normalizedStartTime": 0.5} with every key optional; the clip is written inline in the
// engine's clip form and shared, read-only, by every instance of the template.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipTransition.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> : PlainCodec<AnimationCurve> {
    static bool Parse(const Json& j, AnimationCurve& out, FieldParseContext& ctx);
    static Json Write(const AnimationCurve& curve, FieldWriteContext& ctx);
};

template <>
struct FieldCodec<ClipTransition> : PlainCodec<ClipTransition> {
    static bool Parse(const Json& j, ClipTransition& out, FieldParseContext& ctx);
    static Json Write(const ClipTransition& transition, FieldWriteContext& ctx);
};

}  // namespace engine
