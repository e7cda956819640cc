// What one frame asks the renderer to draw: a flat, backend-neutral description that the engine
// builds from its cameras, renderers and canvases, and that a backend (null or GL) consumes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SlotMask.h"

namespace engine {

// Geometry on the CPU side. `id` is unique per mesh instance so that a backend can cache GPU buffers;
// a mesh is immutable once shared with the renderer (make a new one to change it). Triangles wind
// clockwise seen from their front (outside), as the left-handed world sees them; back faces are culled.
struct MeshData {
    uint64_t id = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // per vertex, multiplied with the material colour; may be empty
    std::vector<Vector2> uvs;   // may be empty
    std::vector<uint32_t> indices;
    // Index ranges drawn with one material each (material slot i draws sub-mesh i). Empty: the whole
    // index list is one sub-mesh.
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };
    std::vector<SubMesh> subMeshes;
    static uint64_t NextId();
};
using MeshPtr = std::shared_ptr<const MeshData>;

// RGBA8 pixels, rows top to bottom (texture coordinate v = 0 is the top row). Immutable once shared;
// `id` as for meshes.
enum class TextureWrap { Clamp, Repeat };

struct TextureData {
    uint64_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;      // smoother when drawn small and far (3D surfaces)
    static uint64_t NextId();  // shares the mesh counter, so no texture id equals a mesh id
};
using TexturePtr = std::shared_ptr<const TextureData>;

struct MaterialParams {
    Color color = Color::White();
    TexturePtr texture;  // optional
    Vector2 textureOffset;
    Color emission = Color::Clear();
    bool transparent = false;  // alpha-blended, drawn after the opaque pass
    bool unlit = false;
    bool doubleSided = false;  // drawn without back-face culling (planes seen from both sides)
    SlotMaskParams slotMask;   // the two-slot masked look, off for ordinary materials
};

struct DrawItem {
    MeshPtr mesh;
    Matrix4x4 world;
    MaterialParams material;
    int layer = 0;
    // The index range to draw; indexCount 0 draws every index.
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    int sortingOrder = 0;  // transparent draws: lower first, then back to front
    // World-space bounding sphere for culling; a negative radius is never culled.
    Vector3 boundsCenter;
    float boundsRadius = -1.0f;
};

// A text placed in the world (popups, tags): laid out by the backend, centred on `world`'s origin,
// facing the camera when `billboard` is set. Size in world units per em.
struct WorldTextItem {
    std::string text;  // UTF-8, may carry <sprite=N> tags
    Matrix4x4 world;
    float size = 1.0f;
    Color color = Color::White();
    bool billboard = true;
    int layer = 0;
};

enum class CameraClear { SolidColor, Sky, DepthOnly, Nothing };

struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Rect viewport{0, 0, 1, 1};  // normalised, origin bottom left
    CameraClear clear = CameraClear::SolidColor;
    Color background = Color::Black();
    Color skyTop{0.35f, 0.65f, 1.0f, 1.0f};
    Color skyHorizon{0.85f, 0.93f, 1.0f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;            // lower draws first
    bool overCanvases = false;  // drawn after the canvas content, over it
};

struct DirectionalLight {
    Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Fog {
    bool enabled = false;
    Color color = Color::White();
    float start = 20.0f;
    float end = 120.0f;
    FogMode mode = FogMode::Linear;
    float density = 0.01f;  // the exponential modes
};

// Canvas content in screen pixels, origin top left, already in drawing order.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UiQuad {
    // Four corners (top left, top right, bottom right, bottom left) so fills and rotations need no
    // special case in the backend.
    Vector2 corners[4];
    Vector2 uvs[4];      // texture coordinates of the corners, 0..1, v down
    TexturePtr texture;  // null: plain colour
    Color color = Color::White();
};

struct UiText {
    std::string text;     // UTF-8, may carry <sprite=N> tags
    Rect rect;            // pixels, origin top left
    float fontSize = 32;  // pixels
    Color color = Color::White();
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    // Under a clipping mask: only the part of each glyph inside `clip` (pixels) is drawn.
    bool clipped = false;
    Rect clip;
};

struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    UiQuad quad;
    UiText text;
};

struct RenderFrame {
    int width = 540;  // target size in pixels
    int height = 960;
    std::vector<CameraView> cameras;  // sorted by depth
    std::vector<DrawItem> draws;
    std::vector<WorldTextItem> worldTexts;
    DirectionalLight light;
    Fog fog;
    std::vector<UiDrawItem> ui;  // drawn on top, in order

    void Clear() {
        cameras.clear();
        draws.clear();
        worldTexts.clear();
        ui.clear();
    }
};

}  // namespace engine
