/*
 * Collects vertices in parallel arrays and triangles in one index list, then copies both into a
 * finished mesh. Vertices come first, because triangles refer to them by the index AddVertex
 * returns and the winding checks read their positions and normals. NextSubMesh cuts the index list
 * into consecutive ranges, and Build closes the last one. AddGrid is layered on top: it samples a
 * parametric surface into vertices, then joins them with one winding for the whole grid.
 */
#include "engine/render/mesh/MeshBuilder.h"

#include <algorithm>

namespace engine::mesh {

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, Vector2 uv,
                                const Color& color) {
    data_.positions.push_back(position);
    data_.normals.push_back(normal.Normalized());
    data_.uvs.push_back(uv);
    data_.colors.push_back(color);
    return static_cast<uint32_t>(data_.positions.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    data_.indices.insert(data_.indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The quad is split along the a-c diagonal: corners 0, 1, 2, 3 give 0, 1, 2 and 0, 2, 3.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

bool MeshBuilder::IsDegenerate(uint32_t a, uint32_t b, uint32_t c) const {
    const auto& p = data_.positions;
    Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    float extent = std::max({(p[b] - p[a]).SqrMagnitude(), (p[c] - p[a]).SqrMagnitude(), 1e-20f});
    // The squared cross product grows with the fourth power of the edge length, as does extent
    // squared, so the test doesn't depend on scale. Edges (1, 0, 0) and (1, 1e-6, 0) give 1e-12
    // against about 1e-10 and count as degenerate.
    return face.SqrMagnitude() <= 1e-10f * extent * extent;
}

void MeshBuilder::AddTriangleUnlessDegenerate(uint32_t a, uint32_t b, uint32_t c) {
    if (!IsDegenerate(a, b, c))
        AddTriangle(a, b, c);
}

void MeshBuilder::AddTriangleFacingNormals(uint32_t a, uint32_t b, uint32_t c) {
    if (IsDegenerate(a, b, c))
        return;
    const auto& p = data_.positions;
    Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    const auto& n = data_.normals;
    // Swapping the last two corners reverses the winding; a tie keeps the order given.
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) >= 0)
        AddTriangle(a, b, c);
    else
        AddTriangle(a, c, b);
}

void MeshBuilder::Append(const MeshData& other, const Matrix4x4& transform, const Color& tint) {
    // Taken before any vertex is added, since the indices of `other` count from 0: with 10
    // vertices already here, its index 2 becomes 12. Its sub-mesh ranges are not carried over; all
    // its triangles join the current sub-mesh.
    uint32_t base = static_cast<uint32_t>(data_.positions.size());
    // Normals go through the inverse transpose so that non-uniform scales keep them perpendicular.
    Matrix4x4 inv = transform.Inverse();
    for (size_t i = 0; i < other.positions.size(); ++i) {
        Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::Up();
        // Only the 3x3 part is used, so translation leaves normals alone; AddVertex restores unit
        // length.
        Vector3 tn{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                   inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                   inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
        Vector2 uv = i < other.uvs.size() ? other.uvs[i] : Vector2{};
        Color c = i < other.colors.size() ? other.colors[i] : Color::White();
        AddVertex(transform.MultiplyPoint3x4(other.positions[i]), tn, uv, c * tint);
    }
    // A mirroring transform turns the winding inside out; put it back.
    const auto& m = transform.m;
    float det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
                m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                 c = base + other.indices[i + 2];
        if (det < 0)
            AddTriangle(a, c, b);
        else
            AddTriangle(a, b, c);
    }
}

void MeshBuilder::NextSubMesh() {
    uint32_t end = static_cast<uint32_t>(data_.indices.size());
    // Stored as start and count: closing at 36 indices records {0, 36}, and closing again at 60
    // records {36, 24}.
    subMeshes_.push_back({subMeshStart_, end - subMeshStart_});
    subMeshStart_ = end;
}

MeshPtr MeshBuilder::Build() {
    // Build works on a copy, so the builder keeps its contents and can go on growing.
    auto out = std::make_shared<MeshData>(data_);
    out->id = MeshData::NextId();
    if (!subMeshes_.empty()) {
        out->subMeshes = subMeshes_;
        uint32_t end = static_cast<uint32_t>(out->indices.size());
        // Triangles added since the last NextSubMesh form the final range, so callers need not
        // close it themselves.
        if (end > subMeshStart_)
            out->subMeshes.push_back({subMeshStart_, end - subMeshStart_});
    }
    if (std::all_of(out->colors.begin(), out->colors.end(),
                    [](const Color& c) { return c == Color::White(); }))
        out->colors.clear();
    return out;
}

void AddGrid(MeshBuilder& builder, const GridSurface& s) {
    const int cols = std::max(1, s.columns), rows = std::max(1, s.rows);
    const uint32_t base = static_cast<uint32_t>(builder.vertexCount());
    auto at = [&](int col, int row) {
        // The last column is evaluated at u = 0 because sine and cosine at a full turn may differ
        // from those at 0 by rounding, which would open the seam.
        int c = s.wrapColumns && col == cols ? 0 : col;
        return s.position(static_cast<float>(c) / static_cast<float>(cols),
                          static_cast<float>(row) / static_cast<float>(rows));
    };
    for (int row = 0; row <= rows; ++row) {
        float v = static_cast<float>(row) / static_cast<float>(rows);
        for (int col = 0; col <= cols; ++col) {
            float u = static_cast<float>(col) / static_cast<float>(cols);
            // Position, normal and colour use the wrapped value so both sides of the seam match,
            // while the texture coordinate keeps u = 1 there.
            float uw = s.wrapColumns && col == cols ? 0.0f : u;
            Vector3 p = at(col, row);
            Vector3 n;
            if (s.normalAt) {
                n = s.normalAt(uw, v);
            } else {
                // Central differences, falling back to one side at the grid's edges.
                float du = 0.5f / static_cast<float>(cols), dv = 0.5f / static_cast<float>(rows);
                // u is not clamped, so `position` must accept values half a column outside 0..1; v
                // is clamped to the ends.
                Vector3 pu = s.position(uw + du, v) - s.position(uw - du, v);
                Vector3 pv = s.position(uw, std::min(v + dv, 1.0f)) - s.position(uw, std::max(v - dv, 0.0f));
                n = Vector3::Cross(pu.Normalized(), pv.Normalized()).Normalized();
                // Where a row shrinks to a point the slope along u vanishes and the cross product
                // has no direction, so the normal points away from `inside` instead.
                if (n.SqrMagnitude() < 0.5f)
                    n = (p - s.inside(uw, v)).Normalized();
            }
            if (s.inside && Vector3::Dot(n, p - s.inside(uw, v)) < 0)
                n = -n;
            Vector2 uv = s.uv ? s.uv(u, v) : Vector2{u, 1.0f - v};
            Color c = s.color ? s.color(uw, v) : Color::White();
            builder.AddVertex(p, n, uv, c);
        }
    }
    // One winding for the whole grid (its parameters run the same way everywhere), chosen by the
    // normals' vote, so that a few odd normals cannot tear the surface.
    const uint32_t stride = static_cast<uint32_t>(cols + 1);
    // These references stay good because only indices are added from here on.
    const auto& pos = builder.data().positions;
    const auto& nrm = builder.data().normals;
    double vote = 0;
    auto quad = [&](int row, int col) {
        return base + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(col);
    };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            uint32_t a = quad(row, col), c = a + stride + 1;
            for (uint32_t other : {a + 1, a + stride}) {
                // Picks the same two triangles per cell that are emitted below, unflipped. `face`
                // is not normalised, so large triangles weigh more and collapsed ones add nothing.
                uint32_t x = other == a + 1 ? other : c, y = other == a + 1 ? c : other;
                Vector3 face = Vector3::Cross(pos[x] - pos[a], pos[y] - pos[a]);
                vote += Vector3::Dot(face, nrm[a] + nrm[x] + nrm[y]);
            }
        }
    const bool flip = vote < 0;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            uint32_t a = quad(row, col);
            uint32_t b = a + 1, c = a + stride + 1, d = a + stride;
            // With 4 columns and base 0, the cell at row 1, column 2 has a = 7, b = 8, c = 13, d =
            // 12, giving 7, 8, 13 and 7, 13, 12, or 7, 13, 8 and 7, 12, 13 when flipped.
            builder.AddTriangleUnlessDegenerate(a, flip ? c : b, flip ? b : c);
            builder.AddTriangleUnlessDegenerate(a, flip ? d : c, flip ? c : d);
        }
}

}  // namespace engine::mesh
