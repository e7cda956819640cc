// A mesh filter's bounding sphere: measured once per shared mesh, yet always the sphere of the mesh
// it holds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {
namespace {

// A mesh with one vertex per point and a fresh id, as shared meshes come.
MeshPtr Points(std::vector<Vector3> points, uint64_t id = MeshData::NextId()) {
    auto mesh = std::make_shared<MeshData>();
    mesh->id = id;
    mesh->positions = std::move(points);
    return mesh;
}

void ExpectSphere(const MeshFilter& filter, const Vector3& center, float radius) {
    EXPECT_EQ(filter.localBoundsCenter(), center);
    EXPECT_FLOAT_EQ(filter.localBoundsRadius(), radius);
}

TEST(MeshFilterBounds, EveryMeshGetsItsOwnSphereWhateverWasMeasuredBefore) {
    // A box of size 2 around (1, 0, 0): its sphere reaches the corners.
    const MeshPtr box = Points({{0, -1, -1}, {2, 1, 1}});
    // Same vertex count, other place; and one whose id lands in the same slot of the table of
    // measured meshes.
    const MeshPtr other = Points({{10, 0, 0}, {12, 0, 0}});
    const MeshPtr sameSlot = Points({{0, 0, 5}, {0, 0, 7}}, box->id + 256);

    MeshFilter first(box);
    ExpectSphere(first, {1, 0, 0}, std::sqrt(3.0f));
    MeshFilter second(other);
    ExpectSphere(second, {11, 0, 0}, 1);
    MeshFilter third(sameSlot);
    ExpectSphere(third, {0, 0, 6}, 1);
    // Back to the first mesh, on a new filter and on one that held another.
    MeshFilter again(box);
    ExpectSphere(again, {1, 0, 0}, std::sqrt(3.0f));
    second.set_mesh(box);
    ExpectSphere(second, {1, 0, 0}, std::sqrt(3.0f));
    // Nothing, or no vertices: radius 0 at the origin.
    second.set_mesh(nullptr);
    ExpectSphere(second, {}, 0);
    second.set_mesh(Points({}));
    ExpectSphere(second, {}, 0);
}

TEST(MeshFilterBounds, AMeshWithoutAnIdIsMeasuredAtEverySet) {
    // Made by hand and changed between two sets: the second set sees the change.
    auto handMade = std::make_shared<MeshData>();
    handMade->positions = {{-1, 0, 0}, {1, 0, 0}};
    MeshFilter filter(handMade);
    ExpectSphere(filter, {}, 1);
    handMade->positions = {{-3, 0, 0}, {3, 0, 0}};
    filter.set_mesh(handMade);
    ExpectSphere(filter, {}, 3);
}

TEST(MeshFilterBounds, AGeneratedMeshHasTheSphereOfItsVertices) {
    const MeshPtr sphere = mesh::Sphere(0.5f, 16, 8);
    MeshFilter filter(sphere);
    for (const Vector3& p : sphere->positions)
        EXPECT_LE((p - filter.localBoundsCenter()).Magnitude(), filter.localBoundsRadius() + 1e-6f);
    EXPECT_NEAR(filter.localBoundsRadius(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
