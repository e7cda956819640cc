// Generated meshes from parameters: the basic solids the game's models are made of. Sizes are in
// world units; y is up. Box, sphere, cylinder, capsule, torus, rounded box and plane are centred
// on the origin; the cone and the cream swirl stand on it (they stack). Every solid is closed and
// has unit normals; `color` becomes the vertex colour (left out when white). Segment counts are
// clamped to the limits below (and to each solid's least count), so no count can make a mesh
// overflow its arithmetic or run out of memory; the template reader refuses counts above them.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine::mesh {

// Steps around or along one direction of a solid (segments, rings, sides, a plane's x and z): far
// smoother than any size on screen needs (the game's models use at most 48), and a grid of
// 257 x 257 vertices at most.
inline constexpr int kMaxSegments = 256;
// Steps across each rounded band of a rounded box: six faces of (2n + 2)^2 vertices at most.
inline constexpr int kMaxCornerSegments = 64;
// Rows along a cream swirl's whole tube (segmentsPerTurn x turns): 16 turns at 64 rows each.
inline constexpr int kMaxSwirlRows = 1024;
// Turns of a cream swirl either way; the game's tops use about three.
inline constexpr float kMaxSwirlTurns = 16.0f;

MeshPtr Box(const Vector3& size = Vector3::One(), const Color& color = Color::White());
MeshPtr Sphere(float radius = 0.5f, int segments = 32, int rings = 16, const Color& color = Color::White());
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32,
                 const Color& color = Color::White());
// Along y, `height` end to end (at least 2 × radius).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 32,
                const Color& color = Color::White());
// In the xz plane; the hole is along y.
MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 48, int sides = 20,
              const Color& color = Color::White());
// A box whose edges and corners are rounded by `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(const Vector3& size = Vector3::One(), float radius = 0.1f, int cornerSegments = 4,
                   const Color& color = Color::White());
// Facing up (+y), `width` along x and `depth` along z; uv covers 0..1 (or `uvScale` repeats).
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int xSegments = 1, int zSegments = 1,
              const Color& color = Color::White(), Vector2 uvScale = Vector2::One());

// A surface of revolution about y: the profile runs from bottom to top as (radius, y) points; a
// profile that starts and ends on the axis (radius 0) gives a closed solid. A sharp point splits
// the normals there (the rim of a cylinder); others are smoothed.
struct ProfilePoint {
    float radius = 0;
    float y = 0;
    bool sharp = false;
};
MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments = 32,
              const Color& color = Color::White());

struct ConeParams {
    float bottomRadius = 0.0f;  // 0: a point (an ice-cream cone stands on its tip)
    float topRadius = 0.5f;
    float height = 1.2f;
    int segments = 40;
    Color color = Color::White();
    // A baked waffle: texture coordinates of a flat waffle sheet rolled into the cone (use with
    // WaffleTexture()), a rounded lip at the rim and a darker, toasted edge.
    bool waffle = false;
    float waffleCell = 0.16f;  // size of one waffle diamond, world units
    float lipRadius = 0.05f;   // waffle only
};
MeshPtr Cone(const ConeParams& params);
inline MeshPtr Cone(float bottomRadius = 0.0f, float topRadius = 0.5f, float height = 1.0f, int segments = 32,
                    const Color& color = Color::White()) {
    ConeParams p;
    p.bottomRadius = bottomRadius;
    p.topRadius = topRadius;
    p.height = height;
    p.segments = segments;
    p.color = color;
    return Cone(p);
}
// The diamond grid of a waffle with shaded grooves, tiling (wrap Repeat, mipmapped).
TexturePtr WaffleTexture(int size = 64, const Color& dough = Color{0.93f, 0.68f, 0.36f, 1},
                         const Color& groove = Color{0.66f, 0.40f, 0.17f, 1});

// Soft-serve cream: a ridged tube wound in a rising, narrowing spiral that ends in a curled tip.
// `start` and `end` (0..1 along the spiral) cut out one part, with rounded ends, so that a top can
// be made of layers in different colours that together form one swirl.
struct CreamSwirlParams {
    float radius = 0.42f;     // spiral radius at the bottom
    float tubeRadius = 0.2f;  // at the bottom; narrows towards the tip
    float height = 0.75f;     // bottom of the tube's centre line to the tip
    float turns = 3.0f;
    int ridges = 7;           // grooves of a star nozzle; 0 for a smooth tube
    float ridgeDepth = 0.1f;  // relative to the tube radius
    int segmentsPerTurn = 40;
    int sides = 28;
    float start = 0.0f;
    float end = 1.0f;
    float angle = 90.0f;  // where the spiral starts, degrees about y from +x towards +z (the back)
    Color color = Color::White();
};
MeshPtr CreamSwirl(const CreamSwirlParams& params = {});
// `layers` consecutive parts of one swirl, bottom first. With whole turns per layer the colours
// meet in one line at `angle`, out of sight behind the top.
std::vector<MeshPtr> CreamLayers(const CreamSwirlParams& params, int layers);

}  // namespace engine::mesh
