// A transform's cached world matrix and world rotation, however the chain above it was written and
// in whatever order the chain is read, equal the plain products of the local poses bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/loop/World.h"

namespace engine {
namespace {

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Matrix4x4 Local(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

TEST(TransformCacheTest, WorldPoseFollowsEveryWriteAboveInAnyReadOrder) {
    World world;
    Transform& top = world.CreateGameObject("top").transform();
    Transform& middle = world.CreateGameObject("middle").transform();
    Transform& leaf = world.CreateGameObject("leaf").transform();
    middle.SetParent(&top, false);
    leaf.SetParent(&middle, false);
    leaf.set_localPosition({0.1f, 0.2f, 0.3f});
    leaf.set_localRotation(Quaternion::Euler({5, 10, 15}));

    // Each step writes somewhere in the chain, then reads the leaf first or the top first.
    struct Step {
        Transform* written;
        Vector3 position;
        Vector3 euler;
        bool leafFirst;
    };
    const Step steps[] = {
        {&top, {1, 2, 3}, {0, 90, 0}, true},        {&middle, {0, 1, 0}, {30, 0, 0}, false},
        {&top, {-4, 0, 2}, {0, 90, 0}, false},      {&leaf, {0, 0, 1}, {0, 0, 45}, true},
        {&middle, {0.5f, 1, 0}, {30, 0, 10}, true}, {&top, {7, 7, 7}, {12, -80, 3}, true},
    };
    for (const Step& step : steps) {
        step.written->set_localPosition(step.position);
        step.written->set_localRotation(Quaternion::Euler(step.euler));
        Quaternion leafRotation, topRotation;
        Matrix4x4 leafWorld;
        if (step.leafFirst) {
            leafRotation = leaf.rotation();
            leafWorld = leaf.localToWorldMatrix();
            topRotation = top.rotation();
        } else {
            topRotation = top.rotation();
            (void)middle.position();
            leafWorld = leaf.localToWorldMatrix();
            leafRotation = leaf.rotation();
        }
        EXPECT_TRUE(SameBits(topRotation, top.localRotation()));
        EXPECT_TRUE(
            SameBits(leafRotation, (top.localRotation() * middle.localRotation()) * leaf.localRotation()))
            << "after a write to " << step.written->gameObject().name();
        EXPECT_TRUE(SameBits(leafWorld, (Local(top) * Local(middle)) * Local(leaf)))
            << "after a write to " << step.written->gameObject().name();
    }
}

// Under grouping parents (identity poses up to the root) world reads and writes are the local ones;
// the moment one of them moves, and again when it is put back, they go through the parents.
TEST(TransformCacheTest, UnderGroupingParentsWorldIsLocalUntilOneOfThemMoves) {
    World world;
    Transform& group = world.CreateGameObject("group").transform();
    Transform& inner = world.CreateGameObject("inner").transform();
    Transform& leaf = world.CreateGameObject("leaf").transform();
    inner.SetParent(&group, false);
    leaf.SetParent(&inner, false);
    const Quaternion turn = Quaternion::Euler({0, 90, 0});

    struct Case {
        const char* name;
        Vector3 groupPosition;
        Quaternion groupRotation;
    };
    const Case cases[] = {
        {"grouping", Vector3::Zero(), Quaternion::Identity()},
        {"moved", {10, 0, 0}, Quaternion::Identity()},
        {"turned", {0, 0, 5}, turn},
        {"grouping again", Vector3::Zero(), Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.set_localPosition(c.groupPosition);
        group.set_localRotation(c.groupRotation);
        const Matrix4x4 parentWorld = Local(group) * Local(inner);

        leaf.SetPositionAndRotation({1, 0, 2}, Quaternion::Euler({0, 30, 0}));
        const Vector3 position = leaf.position();
        EXPECT_NEAR(position.x, 1, 1e-5f);
        EXPECT_NEAR(position.y, 0, 1e-5f);
        EXPECT_NEAR(position.z, 2, 1e-5f);
        EXPECT_NEAR(Quaternion::Dot(leaf.rotation(), Quaternion::Euler({0, 30, 0})), 1, 1e-5f);
        const Matrix4x4 expected = parentWorld * Local(leaf);
        const Matrix4x4& actual = leaf.localToWorldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(actual.m[col][row], expected.m[col][row], 1e-5f) << col << "," << row;

        // A world point written back through the parents lands where it was asked for.
        leaf.set_position({-3, 1, 4});
        const Vector3 inLeaf = leaf.InverseTransformPoint({-3, 1, 4});
        EXPECT_NEAR(inLeaf.Magnitude(), 0, 1e-5f);
        EXPECT_NEAR((leaf.TransformPoint(Vector3::Zero()) - Vector3{-3, 1, 4}).Magnitude(), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
