/*
 * Builds pairs of boxes, spheres and capsules as real colliders and compares the overlap answer
 * with one worked out by hand. A table row holds two shapes as plain data; Build turns each into a
 * game object with a transform and one collider, and the collider's worldShape() yields the
 * world-space value that ShapesOverlap and BoundsOf take. No world is ever stepped here, so the
 * geometry is tested apart from trigger messages. Three further tests cover a parent chain, a
 * flattened box and a refused capsule axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// A collider placed by a transform: position, Euler rotation and scale.
struct Placed {
    enum Kind { Box, Sphere, Capsule } kind;
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();
    Vector3 size = Vector3::One();  // box size; x = radius, y = height, z = direction otherwise
};

Placed Box(Vector3 p, Vector3 size = Vector3::One(), Vector3 euler = {}, Vector3 scale = Vector3::One()) {
    return {Placed::Box, p, euler, scale, size};
}
Placed Sphere(Vector3 p, float radius, Vector3 scale = Vector3::One()) {
    return {Placed::Sphere, p, {}, scale, {radius, 0, 0}};
}
Placed Capsule(Vector3 p, float radius, float height, int direction, Vector3 euler = {},
               Vector3 scale = Vector3::One()) {
    // The direction travels as a float in size.z and Build casts it back; small whole numbers
    // survive that exactly.
    return {Placed::Capsule, p, euler, scale, {radius, height, static_cast<float>(direction)}};
}

// The object belongs to the given world, so the returned reference is good only while that world
// lives. Callers take worldShape() by value straight away.
Collider& Build(World& world, const Placed& s) {
    GameObject& o = world.CreateGameObject("shape");
    o.transform().set_position(s.position);
    o.transform().set_eulerAngles(s.euler);
    o.transform().set_localScale(s.scale);
    switch (s.kind) {
        case Placed::Box:
            // AddBox makes a trigger by default while the other two cases leave the flag alone;
            // the overlap test is about shape, so the difference does not matter here.
            return AddBox(o, s.size);
        case Placed::Sphere: {
            auto& c = o.AddComponent<SphereCollider>();
            c.set_radius(s.size.x);
            return c;
        }
        case Placed::Capsule: {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.set_radius(s.size.x);
            c.set_height(s.size.y);
            c.set_direction(static_cast<int>(s.size.z));
            return c;
        }
    }
    // Reached only if kind holds none of the three values; it gives the function a result on every
    // path.
    return AddBox(o);
}

struct OverlapCase {
    const char* name;
    Placed a;
    Placed b;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheGeometry) {
    const OverlapCase& c = GetParam();
    World world;
    WorldShape a = Build(world, c.a).worldShape();
    WorldShape b = Build(world, c.b).worldShape();
    // Asked both ways round: a mixed pair such as box and sphere must not depend on which shape
    // comes first.
    EXPECT_EQ(ShapesOverlap(a, b), c.overlap);
    EXPECT_EQ(ShapesOverlap(b, a), c.overlap);
    // Checked for hits only, because bounds may meet while the shapes do not. In
    // SphereShortOfBoxEdge the sphere's bounds start at 1.2 - 0.27 = 0.93, inside the box's 1, yet
    // the shapes are apart.
    if (c.overlap) {
        EXPECT_TRUE(BoundsOf(a).Overlaps(BoundsOf(b))) << "bounds must contain their shapes";
    }
}

// Diagonal of a unit square. A unit box turned by 45 degrees reaches half of it, 0.7071, so two
// such boxes meet edge to edge with centres kRoot2 apart; the table tries 0.05 to either side.
constexpr float kRoot2 = 1.41421356f;

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"BoxesTouchingFaces", Box({0, 0, 0}), Box({1, 0, 0}), true},
        OverlapCase{"BoxesApart", Box({0, 0, 0}), Box({1.01f, 0, 0}), false},
        OverlapCase{"BoxScaledAlongX", Box({0, 0, 0}, {1, 1, 1}, {}, {3, 1, 1}), Box({1.9f, 0, 0}), true},
        // Two diamonds whose nearest edges cross at right angles: only an edge-by-edge axis
        // separates them.
        OverlapCase{"BoxEdgesJustApart", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
                    Box({kRoot2 + 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        OverlapCase{"BoxEdgesCrossing", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
                    Box({kRoot2 - 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        OverlapCase{"SphereNearBoxFace", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.3f, 0, 0}, 0.1f), false},
        OverlapCase{"SphereInsideRotatedBoxCorner", Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}),
                    Sphere({1.3f, 0, 0}, 0.1f), true},
        OverlapCase{"SphereReachesBoxEdge", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.2f, 1.2f, 0}, 0.29f), true},
        OverlapCase{"SphereShortOfBoxEdge", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.2f, 1.2f, 0}, 0.27f), false},
        OverlapCase{"SphereRadiusTakesTheLargestScale", Sphere({0, 0, 0}, 0.5f, {1, 3, 1}),
                    Sphere({1.9f, 0, 0}, 0.5f), true},
        OverlapCase{"SpheresApart", Sphere({0, 0, 0}, 0.5f), Sphere({1.01f, 0, 0}, 0.5f), false},
        OverlapCase{"CapsuleTipReachesSphere", Capsule({0, 0, 0}, 0.5f, 4, 2), Sphere({0, 0, 2.05f}, 0.1f),
                    true},
        OverlapCase{"CapsuleTipShortOfSphere", Capsule({0, 0, 0}, 0.5f, 4, 2), Sphere({0, 0, 2.2f}, 0.1f),
                    false},
        OverlapCase{"CapsuleHeightScalesAlongItsAxis", Capsule({0, 0, 0}, 0.5f, 2, 1, {}, {1, 2, 1}),
                    Sphere({0, 1.9f, 0}, 0.1f), true},
        OverlapCase{"CapsuleRadiusScalesAcross", Capsule({0, 0, 0}, 0.5f, 2, 1, {}, {2, 1, 1}),
                    Sphere({1.05f, 0, 0}, 0.1f), true},
        OverlapCase{"CapsuleShorterThanWideIsASphere", Capsule({0, 0, 0}, 1, 0.5f, 0),
                    Sphere({0, 0, 1.05f}, 0.1f), true},
        OverlapCase{"CapsuleTurnedLiesAlongZ", Capsule({0, 0, 0}, 0.25f, 4, 1, {90, 0, 0}),
                    Sphere({0, 0, 1.9f}, 0.1f), true},
        OverlapCase{"CapsuleTurnedNoLongerUpright", Capsule({0, 0, 0}, 0.25f, 4, 1, {90, 0, 0}),
                    Sphere({0, 1.9f, 0}, 0.1f), false},
        OverlapCase{"CapsuleAboveBox", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.2f, 0}, 0.3f, 6, 0), true},
        OverlapCase{"CapsuleClearOfBox", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.4f, 0}, 0.3f, 6, 0), false},
        OverlapCase{"CapsuleGrazesTurnedBoxCorner", Box({0, 0, 0}, {2, 2, 2}, {0, 0, 45}),
                    Capsule({0, 1.6f, 0}, 0.3f, 6, 0), true},
        OverlapCase{"CapsuleOverTurnedBoxCorner", Box({0, 0, 0}, {2, 2, 2}, {0, 0, 45}),
                    Capsule({0, 1.8f, 0}, 0.3f, 6, 0), false},
        OverlapCase{"CapsuleEndPastBoxSide", Box({0, 0, 0}, {2, 2, 2}), Capsule({2.9f, 0, 0}, 0.3f, 4, 0),
                    true},
        OverlapCase{"CapsulesCrossed", Capsule({0, 0, 0}, 0.2f, 4, 0), Capsule({0, 0.35f, 0}, 0.2f, 4, 2),
                    true},
        OverlapCase{"CapsulesCrossedApart", Capsule({0, 0, 0}, 0.2f, 4, 0),
                    Capsule({0, 0.45f, 0}, 0.2f, 4, 2), false},
        OverlapCase{"CapsulesParallelSideBySide", Capsule({0, 0, 0}, 0.2f, 4, 0),
                    Capsule({1, 0.39f, 0}, 0.2f, 4, 0), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(ShapeOverlap, ChildOfAScaledAndTurnedParentUsesTheWholeChain) {
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().set_localScale({2, 2, 2});
    parent.transform().set_eulerAngles({0, 90, 0});
    GameObject& child = parent.CreateChild("child");
    child.transform().set_localPosition({0, 0, 1});  // world (2, 0, 0)
    auto& box = AddBox(child, {1, 1, 3});            // local z, now world x: 6 long, 2 wide
    WorldShape s = box.worldShape();
    Aabb b = BoundsOf(s);
    // Along x the centre is 2 and the half length 3 * 2 / 2 = 3, hence -1 to 5. In y and z the
    // half size is 1 * 2 / 2 = 1.
    EXPECT_NEAR(b.min.x, -1, 1e-4);
    EXPECT_NEAR(b.max.x, 5, 1e-4);
    EXPECT_NEAR(b.max.z, 1, 1e-4);
    EXPECT_NEAR(b.max.y, 1, 1e-4);
}

TEST(ShapeOverlap, ZeroScaleStillGivesAUsableBox) {
    World world;
    GameObject& flat = world.CreateGameObject("flat");
    flat.transform().set_localScale({1, 0, 1});
    auto& box = AddBox(flat);
    WorldShape s = box.worldShape();
    EXPECT_FLOAT_EQ(s.halfExtents.y, 0);
    // The axes must stay perpendicular and of unit length even though the y scale is zero; an axis
    // taken from the scaled matrix and divided by its own length would have nothing to divide by.
    EXPECT_NEAR(Vector3::Dot(s.axis[0], s.axis[1]), 0, 1e-6);
    EXPECT_NEAR(s.axis[1].SqrMagnitude(), 1, 1e-6);
    World other;
    // The box is a flat plate at y = 0, and x = 0.4 lies within its half width of 0.5, so only
    // height decides: radius 0.25 reaches down from 0.2 but not from 0.3.
    EXPECT_TRUE(ShapesOverlap(s, Build(other, Sphere({0.4f, 0.2f, 0}, 0.25f)).worldShape()));
    EXPECT_FALSE(ShapesOverlap(s, Build(other, Sphere({0.4f, 0.3f, 0}, 0.25f)).worldShape()));
}

TEST(ShapeOverlap, CapsuleRejectsAnUnknownAxis) {
    World world;
    auto& capsule = world.CreateGameObject("c").AddComponent<CapsuleCollider>();
    // Must exist before the setter runs, or the error it logs would be missed.
    Log::Capture capture;
    capsule.set_direction(3);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "direction"));
}

}  // namespace
