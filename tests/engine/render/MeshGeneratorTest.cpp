/*
 * Builds meshes with the generators and checks their geometry instead of comparing with stored
 * data. ExpectWellFormed looks at array sizes, index range and normals, ExpectClosed at the edges
 * between triangles, and SignedVolume at size and orientation. ExpectWellFormed goes first, since
 * the other two use the indices without checking them. The remaining tests cover vertex colours,
 * ids, the waffle texture, merging in MeshBuilder and the limits on segment counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Models.h"
#include "engine/render/mesh/Primitives.h"

using namespace engine;
using namespace engine::mesh;

namespace {

// One row of the solids table: how to make the mesh and what volume to expect of it.
struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    // A negative value skips the comparison with an expected volume; the mesh must still be closed
    // and its volume positive.
    float volume;  // expected enclosed volume; < 0: not a closed solid
    // A share of the volume, not an absolute error. Flat facets only approximate a curved surface,
    // hence the wide default; boxes set 1e-4 instead.
    float tolerance = 0.04f;
};

// Positions welded on a fine grid, so that seams (duplicated vertices with other normals or
// texture coordinates) count as one point.
std::vector<int> Weld(const MeshData& m) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : m.positions) {
        // The grid step is 0.0001: 0.5 and 0.50001 both round to 5000 and become one point.
        auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // emplace leaves an existing key alone and returns its id; a new key gets the map's size
        // before insertion. Points P, Q, P thus yield 0, 1, 0.
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Adds up the tetrahedra between the origin and each triangle; a · (b × c) is six times the signed
// volume of one. For a closed mesh the parts outside the solid cancel, wherever the origin lies.
// Triangles wound outward give a positive sum, an inside-out mesh a negative one.
float SignedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.positions[m.indices[i]];
        const Vector3& b = m.positions[m.indices[i + 1]];
        const Vector3& c = m.positions[m.indices[i + 2]];
        v += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return static_cast<float>(v / 6.0);
}

void ExpectWellFormed(const MeshData& m, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(m.positions.empty());
    EXPECT_NE(m.id, 0u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_TRUE(m.uvs.empty() || m.uvs.size() == m.positions.size());
    EXPECT_TRUE(m.colors.empty() || m.colors.size() == m.positions.size());
    // The loops here and in ExpectClosed read three indices at a time and rely on this.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_FALSE(m.indices.empty());
    // Has to pass before the face check, which uses the indices to read positions and normals.
    for (uint32_t i : m.indices)
        ASSERT_LT(i, m.positions.size());
    for (const Vector3& n : m.normals)
        ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    // Every face turns its front the way its vertex normals point.
    int against = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product points to the side from which the triangle is wound. Comparing it with
        // the sum of the corner normals allows for smooth shading; the <= also counts triangles
        // without area.
        Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0)
            ++against;
    }
    EXPECT_EQ(against, 0);
}

// Closed and consistently wound: every directed edge appears once and its reverse once.
void ExpectClosed(const MeshData& m, const std::string& name) {
    SCOPED_TRACE(name);
    // Works on welded points, because the two sides of a seam use different vertices and would
    // otherwise look like open edges.
    std::vector<int> w = Weld(m);
    std::map<std::pair<int, int>, int> directed;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        int v[3] = {w[m.indices[i]], w[m.indices[i + 1]], w[m.indices[i + 2]]};
        ASSERT_TRUE(v[0] != v[1] && v[1] != v[2] && v[0] != v[2]) << "degenerate triangle " << i / 3;
        // Triangle (0, 1, 2) adds the edges 0→1, 1→2 and 2→0. The neighbour across the first must
        // add 1→0, which it does only if it is wound the same way.
        for (int e = 0; e < 3; ++e)
            ++directed[{v[e], v[(e + 1) % 3]}];
    }
    int open = 0, doubled = 0;
    for (const auto& [edge, count] : directed) {
        if (count > 1)
            ++doubled;
        // The counts must match in both directions. An edge used twice each way passes here, but
        // is caught as doubled.
        auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != count)
            ++open;
    }
    EXPECT_EQ(open, 0) << "edges without a matching opposite edge";
    EXPECT_EQ(doubled, 0) << "edges used twice in the same direction";
}

}  // namespace

TEST(MeshGenerators, SolidsAreClosedOutwardAndOfTheirSize) {
    const float pi = kPi;
    const std::vector<Shape> shapes = {
        {"box",
         [] {
             return Box({1, 2, 3});
         },
         6.0f, 1e-4f},
        {"sphere", [] { return Sphere(0.5f, 48, 24); }, 4.0f / 3.0f * pi * 0.125f},
        {"cylinder", [] { return Cylinder(0.5f, 2.0f, 48); }, pi * 0.25f * 2.0f},
        {"capsule", [] { return Capsule(0.5f, 2.0f, 48); }, pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f},
        {"cone", [] { return Cone(0.0f, 0.5f, 1.2f, 64); }, pi * 0.25f * 1.2f / 3.0f},
        {"truncated cone", [] { return Cone(0.3f, 0.5f, 1.0f, 64); },
         pi * 1.0f / 3.0f * (0.09f + 0.15f + 0.25f)},
        {"torus", [] { return Torus(1.0f, 0.25f, 64, 32); }, 2.0f * pi * pi * 1.0f * 0.0625f},
        {"rounded box",
         [] {
             // A radius of 0.2 leaves 1 - 2 * 0.2 = 0.6 of straight edge. The expected volume is
             // 0.648 for the box without edges and corners, plus 0.226 and 0.034 for the rounded
             // parts, about 0.908.
             return RoundedBox({1, 1, 1}, 0.2f, 6);
         },
         // The box minus its edges and corners, plus quarter cylinders and sphere eighths.
         1.0f - (12 * 0.6f * 0.04f + 8 * 0.008f) + (12 * 0.6f * pi * 0.04f / 4) + 4.0f / 3.0f * pi * 0.008f},
        {"sharp rounded box",
         [] {
             // With radius 0 the rounded parts shrink to nothing. The mesh must then contain no
             // collapsed triangles, which ExpectClosed would reject, and have the full volume 2 *
             // 1 * 1.
             return RoundedBox({2, 1, 1}, 0.0f, 2);
         },
         2.0f, 1e-4f},
        {"waffle cone",
         [] {
             ConeParams p;
             p.waffle = true;
             return Cone(p);
         },
         -1.0f},
        {"cream swirl", [] { return CreamSwirl(); }, -1.0f},
        {"cream swirl slice",
         [] {
             // Cuts a piece out of the middle, so the closed check also covers the surfaces at
             // both cuts.
             CreamSwirlParams p;
             p.start = 0.3f;
             p.end = 0.6f;
             return CreamSwirl(p);
         },
         -1.0f},
        {"lathe",
         [] {
             return Lathe({{0, 0}, {0.4f, 0.1f}, {0.5f, 0.5f, true}, {0.2f, 0.9f}, {0, 1.0f}}, 40);
         },
         -1.0f},
    };
    for (const Shape& s : shapes) {
        MeshPtr m = s.make();
        ExpectWellFormed(*m, s.name);
        ExpectClosed(*m, s.name);
        float v = SignedVolume(*m);
        EXPECT_GT(v, 0.0f) << s.name << " is inside out";
        if (s.volume > 0) {
            // The allowed error grows with the solid: 0.0006 for the box of volume 6, about 0.021
            // for the sphere of volume 0.524.
            EXPECT_NEAR(v, s.volume, s.volume * s.tolerance) << s.name;
        }
    }
}

TEST(MeshGenerators, PlaneFacesUpAndIsOpen) {
    // 3 by 5 cells need 4 by 6 vertices, and two triangles per cell make 3 * 5 * 6 = 90 indices.
    // The last argument makes the texture coordinates run to 2 instead of 1.
    MeshPtr m = Plane(4, 8, 3, 5, Color::White(), {2, 2});
    ExpectWellFormed(*m, "plane");
    EXPECT_EQ(m->positions.size(), 4u * 6u);
    EXPECT_EQ(m->indices.size(), 3u * 5u * 6u);
    for (const Vector3& n : m->normals)
        EXPECT_EQ(n, Vector3::Up());
    float maxU = 0;
    for (const Vector2& uv : m->uvs)
        maxU = std::max(maxU, uv.x);
    EXPECT_FLOAT_EQ(maxU, 2.0f);
}

TEST(MeshGenerators, VertexColoursOnlyWhenAsked) {
    EXPECT_TRUE(Sphere(0.5f, 8, 4)->colors.empty());
    MeshPtr red = Sphere(0.5f, 8, 4, Color{1, 0, 0, 1});
    ASSERT_EQ(red->colors.size(), red->positions.size());
    EXPECT_EQ(red->colors.front(), (Color{1, 0, 0, 1}));
    // The waffle cone toasts its rim with vertex colours even when untinted.
    ConeParams p;
    p.waffle = true;
    EXPECT_FALSE(Cone(p)->colors.empty());
}

TEST(MeshGenerators, EveryMeshGetsItsOwnId) {
    EXPECT_NE(Box()->id, Box()->id);
    // Texture and mesh ids must not coincide either.
    EXPECT_NE(WaffleTexture(16)->id, Box()->id);
}

TEST(MeshGenerators, WaffleTextureTilesAndHasGrooves) {
    TexturePtr t = WaffleTexture(32);
    ASSERT_EQ(t->rgba.size(), 32u * 32u * 4u);
    EXPECT_EQ(t->wrap, TextureWrap::Repeat);
    // Adds the first three of a pixel's four bytes, leaving out the last, so the result lies
    // between 0 and 765.
    auto luminance = [&](int x, int y) {
        const uint8_t* p = &t->rgba[static_cast<size_t>(y * 32 + x) * 4];
        return p[0] + p[1] + p[2];
    };
    // A groove runs along the diagonal; the middle of a diamond is plain, lighter dough.
    EXPECT_LT(luminance(0, 0) + 60, luminance(16, 0));
}

TEST(MeshGenerators, CreamLayersSplitOneSwirl) {
    CreamSwirlParams p;
    std::vector<MeshPtr> layers = CreamLayers(p, 3);
    ASSERT_EQ(layers.size(), 3u);
    // Below the top of the first layer, so that the climbing check holds for it as well.
    float lastTop = -1;
    for (size_t i = 0; i < layers.size(); ++i) {
        ExpectWellFormed(*layers[i], "layer " + std::to_string(i));
        ExpectClosed(*layers[i], "layer " + std::to_string(i));
        float top = -1e9f;
        for (const Vector3& q : layers[i]->positions)
            top = std::max(top, q.y);
        EXPECT_GT(top, lastTop) << "layers climb";
        lastTop = top;
    }
    // The top layer ends in the tip, on the axis.
    float topY = -1e9f;
    // Takes the position of the highest vertex, the first one if several are equally high.
    Vector3 tip;
    for (const Vector3& q : layers.back()->positions)
        if (q.y > topY)
            topY = q.y, tip = q;
    EXPECT_LT(std::hypot(tip.x, tip.z), 0.05f);
}

TEST(MeshBuilder, AppendKeepsSolidsOutwardEvenWhenMirroredAndSplitsSubMeshes) {
    MeshBuilder b;
    MeshPtr box = Box();
    b.Append(*box, Matrix4x4::TRS({2, 0, 0}, Quaternion::Identity(), {1, 1, 1}));
    b.NextSubMesh();
    // The factor -1 along x mirrors the box, which reverses its winding. Append has to turn the
    // triangles back, or the faces would point against their normals.
    b.Append(*box, Matrix4x4::TRS({-2, 0, 0}, Quaternion::Euler(0, 30, 0), {-1, 2, 1}), Color{0, 1, 0, 1});
    MeshPtr m = b.Build();
    ExpectWellFormed(*m, "merged");
    // The unit box adds 1 and the scaled one 1 * 2 * 1 = 2. Were the mirrored box left inside out,
    // the sum would be 1 - 2 = -1.
    EXPECT_NEAR(SignedVolume(*m), 3.0f, 1e-3f);
    ASSERT_EQ(m->subMeshes.size(), 2u);
    EXPECT_EQ(m->subMeshes[0].indexStart, 0u);
    EXPECT_EQ(m->subMeshes[0].indexCount, box->indices.size());
    EXPECT_EQ(m->subMeshes[1].indexStart, box->indices.size());
    EXPECT_EQ(m->subMeshes[1].indexCount, box->indices.size());
    // Only the second box was given a colour, but the array must cover the vertices of both.
    ASSERT_EQ(m->colors.size(), m->positions.size());
    EXPECT_EQ(m->colors.back(), (Color{0, 1, 0, 1}));
}

TEST(MeshGenerators, HandIsSkinAndCuffWithItsPalmAtThePivot) {
    MeshPtr hand = CartoonHand();
    ExpectWellFormed(*hand, "hand");
    ExpectClosed(*hand, "hand");  // each part is closed
    ASSERT_EQ(hand->subMeshes.size(), 2u);
    EXPECT_EQ(hand->subMeshes[0].indexCount + hand->subMeshes[1].indexCount, hand->indices.size());
    // Palm top at y = 0, fingers ahead (+z), wrist behind.
    float top = -1e9f, front = -1e9f, back = 1e9f;
    for (const Vector3& p : hand->positions) {
        // Takes just the points near the pivot, so that parts further out do not count towards the
        // height of the palm.
        if (std::fabs(p.x) < 0.35f && std::fabs(p.z) < 0.35f)
            top = std::max(top, p.y);
        front = std::max(front, p.z);
        back = std::min(back, p.z);
    }
    EXPECT_NEAR(top, 0.0f, 0.02f);
    EXPECT_GT(front, 0.8f);
    EXPECT_LT(back, -1.0f);
}

// Code may pass any count: the generators clamp it, so the arithmetic never overflows and a mesh
// never grows past its limits.
TEST(MeshGenerators, CountsAreClampedToTheLimits) {
    // A grid of n segments has n + 1 vertices along a side, counting both borders.
    constexpr size_t kGrid = (mesh::kMaxSegments + 1) * (mesh::kMaxSegments + 1);
    const int huge = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    EXPECT_EQ(mesh::Sphere(0.5f, huge, huge)->positions.size(), kGrid);
    EXPECT_EQ(mesh::Plane(1, 1, huge, huge)->positions.size(), kGrid);
    // The smallest int is raised to one segment each way, which leaves a single cell with 2 * 2 =
    // 4 vertices.
    EXPECT_EQ(mesh::Plane(1, 1, least, least)->positions.size(), 4u);
    EXPECT_LE(mesh::Torus(0.5f, 0.2f, huge, huge)->positions.size(), kGrid);
    EXPECT_LE(mesh::Cylinder(0.5f, 1, huge)->positions.size(), 6 * (mesh::kMaxSegments + 1u));
    EXPECT_GT(mesh::Capsule(0.5f, 2, huge)->positions.size(), 0u);
    // Equals 2 * (kMaxCornerSegments + 1): the limit along one side of a face, for its two rounded
    // ends together.
    const size_t band = 2 * mesh::kMaxCornerSegments + 2;
    EXPECT_LE(mesh::RoundedBox(Vector3::One(), 0.1f, huge)->positions.size(), 6 * band * band);
    mesh::CreamSwirlParams swirl;
    swirl.segmentsPerTurn = huge;
    // Far more than an int can hold, so the number of rows has to be limited before it is
    // converted.
    swirl.turns = 1e30f;
    MeshPtr cream = mesh::CreamSwirl(swirl);
    EXPECT_GT(cream->positions.size(), 0u);
    // The body's rows, its two rounded ends' and the closing row, around the default sides.
    EXPECT_LE(cream->positions.size(), (mesh::kMaxSwirlRows + 19u) * (swirl.sides + 1u));
}
