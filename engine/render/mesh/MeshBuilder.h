// Accumulates vertices and triangles into a MeshData: the generators use it, and so can content
// code that assembles a model from generated parts (Append with a transform and a tint).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine::mesh {

class MeshBuilder {
public:
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, Vector2 uv = {},
                       const Color& color = Color::White());
    // Clockwise as seen from the front.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in clockwise order as seen from the front.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Adds the triangle with whichever winding faces the vertices' normals; drops degenerate ones.
    void AddTriangleFacingNormals(uint32_t a, uint32_t b, uint32_t c);
    void AddTriangleUnlessDegenerate(uint32_t a, uint32_t b, uint32_t c);
    bool IsDegenerate(uint32_t a, uint32_t b, uint32_t c) const;

    // Copies `other` in, moved by `transform` and its colours multiplied by `tint`.
    void Append(const MeshData& other, const Matrix4x4& transform = Matrix4x4::Identity(),
                const Color& tint = Color::White());
    // Closes the current sub-mesh and starts another (material slot n draws sub-mesh n).
    void NextSubMesh();

    size_t vertexCount() const { return data_.positions.size(); }
    size_t indexCount() const { return data_.indices.size(); }
    const MeshData& data() const { return data_; }

    // The finished mesh with a fresh id. Vertex colours are dropped when every one is white.
    MeshPtr Build();

private:
    MeshData data_;
    std::vector<MeshData::SubMesh> subMeshes_;
    uint32_t subMeshStart_ = 0;
};

// A surface sampled on a (rows + 1) × (columns + 1) grid of parameters u (columns) and v (rows),
// both 0..1. With `wrapColumns` the last column reuses the first column's positions, so a surface
// of revolution closes without cracks. Normals come from `normalAt` when given, else from the
// surface's partial derivatives, oriented away from `inside(u, v)`.
struct GridSurface {
    int columns = 24;
    int rows = 12;
    bool wrapColumns = true;
    std::function<Vector3(float u, float v)> position;
    std::function<Vector3(float u, float v)> inside;    // a point the normal must face away from
    std::function<Vector3(float u, float v)> normalAt;  // optional
    std::function<Color(float u, float v)> color;       // optional
    std::function<Vector2(float u, float v)> uv;        // optional; default (u, 1 - v)
};
void AddGrid(MeshBuilder& builder, const GridSurface& surface);

}  // namespace engine::mesh
