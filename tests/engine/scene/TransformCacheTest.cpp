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

}  // namespace
}  // namespace engine
