// How the collections' curve and clip fields are written in scene and template files.
//
// A curve is the engine's curve form: {"keys": [{"time": 0, "value": 1, "inTangent": 0,
// "outTangent": 0}, ...]}. A clip transition is {"clip": <clip JSON or null>, "fadeDuration": 0.25,
// "speed": 1, "normalizedStartTime": 0.5} with every key optional; the clip is written inline in the
// engine's clip form and shared, read-only, by every instance of the template.
#pragma once

#include "engine/render/RenderRegistration.h"

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipTransition.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/Material.h"
#include "game/shell/collections/Gradient.h"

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

// A gradient: {"mode": "Blend" or "Fixed", "colorKeys": [{"color": "#FF8000", "time": 0}, ...],
// "alphaKeys": [{"alpha": 1, "time": 0}, ...]}, every key optional; times lie in 0..1.
template <>
struct FieldCodec<frimble::Gradient> : PlainCodec<frimble::Gradient> {
    static bool Parse(const Json& j, frimble::Gradient& out, FieldParseContext& ctx);
    static Json Write(const frimble::Gradient& gradient, FieldWriteContext& ctx);
};

}  // namespace engine

namespace frimble {

// A list of materials written inline, each null or
//     {"name": "Cream_1", "color": "#DFDDD8", "mainTextureOffset": [0, 0], "emission": [0, 0, 0, 0],
//      "transparent": false, "unlit": false, "doubleSided": false,
//      "floats": {"_Metallic": 0.2}, "colors": {"_MainColor1": "#FF8000"},
//      "vectors": {"_MaskDirection": [0, 1, 0, 0]}}
// with every key optional (a material's defaults otherwise). Property names of the fixed fields
// ("_Color", "_EmissionColor", ...) set those fields. Each material is made once per template and
// shared by its instances, as a material asset would be. Textures have no file form and are not
// written.
// Inline material objects, in the engine's renderer format (see engine/render/RenderRegistration.h).
using MaterialGroupCodec = engine::InlineMaterialsCodec;

}  // namespace frimble
