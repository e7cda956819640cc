// Scene and template registration of the drawing components, so that content files carry their
// own models: MeshFilter with a generated mesh, MeshRenderer with inline materials, Light, and the
// Camera that draws them.
//
// A mesh is described by the parameters of one of the generators in engine/render/mesh:
//     {"type": "MeshFilter", "fields": {"mesh": {"shape": "cone", "topRadius": 0.5, "height": 1.2,
//                                                "waffle": true, "color": "#F0B060"}}}
// Every key but "shape" is optional and defaults as the generator does. Shapes and their keys:
//     box        size [x, y, z], color
//     sphere     radius, segments, rings, color
//     cylinder   radius, height, segments, color
//     capsule    radius, height, segments, color
//     torus      majorRadius, minorRadius, segments, sides, color
//     roundedBox size, radius, cornerSegments, color
//     plane      width, depth, xSegments, zSegments, uvScale [u, v], color
//     cone       bottomRadius, topRadius (or radius), height, segments, waffle, waffleCell, lipRadius, color
//     swirl      radius, tubeRadius, height, turns, ridges, ridgeDepth, segmentsPerTurn, sides, start,
//                end, angle, color
//     hand       size, skin, cuff, fingerCurl
// "mesh": null is no mesh. One description makes one mesh, shared by every object that names the
// same parameters while any of them lives; a mesh set from code is written as {"id": n} and reads
// back as the same shared mesh while it lives (copies of live objects keep their meshes).
//
// A renderer's materials are written inline, each null or
//     {"name": "Cream", "color": "#FFF4E0", "emission": [0, 0, 0, 0], "mainTextureOffset": [0, 0],
//      "transparent": false, "unlit": false, "doubleSided": false,
//      "floats": {"_Metallic": 0.2}, "colors": {"_MainColor1": "#FF8000"}, "vectors": {"_Mask": [0, 1, 0,
//      0]}}
// with every key optional; a "waffle": true key gives the material the generated waffle texture,
// in the colours "_WaffleDough" and "_WaffleGroove" of "colors" when given (white when only one is).
//     {"type": "MeshRenderer", "fields": {"materials": [{"color": "#FFFFFF"}], "sortingOrder": 0,
//                                         "receiveShadows": true}}
// Each material is made once per template and shared by its instances.
//
//     {"type": "Light", "fields": {"color": "#FFFFFF", "intensity": 1, "type": "Directional"}}
#pragma once

#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ComponentRegistry;

// Camera, MeshFilter, MeshRenderer and Light.
void RegisterRenderComponents(ComponentRegistry& registry);

// A generated mesh by its parameters (see above).
struct MeshDescriptionCodec : PlainCodec<MeshPtr> {
    static bool Parse(const Json& j, MeshPtr& out, FieldParseContext& ctx);
    static Json Write(const MeshPtr& mesh, FieldWriteContext& ctx);
};

// A list of inline materials (see above).
struct InlineMaterialsCodec : PlainCodec<std::vector<MaterialPtr>> {
    static bool Parse(const Json& j, std::vector<MaterialPtr>& out, FieldParseContext& ctx);
    static Json Write(const std::vector<MaterialPtr>& materials, FieldWriteContext& ctx);
};

}  // namespace engine
