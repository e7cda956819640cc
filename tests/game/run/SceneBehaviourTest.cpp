// The small behaviours that scenery carries: drifting clouds, followers, roadside models turning to
// the road and objects that switch themselves off; and the scenery template that holds them.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/Primitives.h"
#include "game/run/decor/FrimbleMoveLoop.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/decor/MaskGenerator.h"
#include "game/run/entities/Decorations.h"
#include "game/run/scene/AutoHide.h"
#include "game/run/scene/ChangeDirectionWithPos.h"
#include "game/run/scene/Cloud.h"
#include "game/run/scene/ForceFollow.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

using engine::GameObject;
using engine::Vector3;

// Distances below are worked out per frame from this: a speed of 0.15 moves an object 0.15 / 60 =
// 0.0025 units in one step.
constexpr float kFrame = 1.0f / 60.0f;

// Each axis gets its own EXPECT, so one run reports every axis that is off. The label goes into
// each failure because the callers loop over cases or check several stages.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(CloudTest, DriftsRightAndStartsAgainAtTheLeftOncePastFour) {
    struct Case {
        float x;
        float speed;
        // The limit itself does not wrap: exactly 4 stays and 4.01 goes back. The speed of 0 in
        // those two cases keeps movement out of the comparison. The last case crosses within the
        // step, 3.999 + 0.12 / 60 = 4.001, so the position is compared after the move and not
        // before it.
        bool wraps;
    } cases[] = {{0.0f, 0.15f, false}, {4.0f, 0.0f, false}, {4.01f, 0.0f, true}, {3.999f, 0.12f, true}};
    for (const Case& c : cases) {
        templatetest::TemplateWorld w;
        GameObject& sky = w.world.CreateGameObject("Sky");
        // The parent's offset tells local from world position. In world space every case lies
        // beyond 4 (10 + 0 is already 10), so a cloud that compared its world x would wrap in the
        // first case too.
        sky.transform().set_position({10, 0, 0});
        GameObject& go = w.world.CreateGameObject("Cloud");
        go.transform().SetParent(&sky.transform(), false);
        go.transform().set_localPosition({c.x, 4.5f, 2});
        Cloud& cloud = go.AddComponent<Cloud>();
        cloud.speed = c.speed;
        w.world.Step(kFrame);  // starts, and moves once
        const std::string what = "from x " + std::to_string(c.x);
        const Vector3 p = go.transform().localPosition();
        if (c.wraps) {
            EXPECT_FLOAT_EQ(p.x, -4) << what;
            // Height and speed get new values on a wrap, so only their ranges can be checked,
            // while x and z have fixed values. The case that starts with speed 0 shows that the
            // speed is really replaced, as 0 lies outside 0.1 to 0.2.
            EXPECT_GE(p.y, 4.4f) << what;
            EXPECT_LE(p.y, 4.7f) << what;
            EXPECT_FLOAT_EQ(p.z, 0) << what;
            EXPECT_GE(cloud.speed, 0.1f) << what;
            EXPECT_LE(cloud.speed, 0.2f) << what;
        } else {
            ExpectNear(p, {c.x + c.speed * kFrame, 4.5f, 2}, what);
            EXPECT_FLOAT_EQ(cloud.speed, c.speed) << what;
        }
    }
}

TEST(ForceFollowTest, MovesItsShareOfTheWayToTheOffsetInTheFollowedAxes) {
    templatetest::TemplateWorld w;
    GameObject& leader = w.world.CreateGameObject("Leader");
    leader.transform().set_position({2, 0, 5});
    leader.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
    leader.transform().set_localScale({2, 2, 2});
    GameObject& go = w.world.CreateGameObject("Follower");
    ForceFollow& follow = go.AddComponent<ForceFollow>();
    // The follower starts at the origin, so a share of 0.5 must bring it to exactly half of the
    // target position. The target is the leader's position plus the offset carried through the
    // leader's rotation and scale: (2, 0, 5) + (2, 2, 0) = (4, 2, 5).
    follow.Init(&leader.transform(), 0.5f, {0, 1, 1}, {0, 0, 0});
    w.world.Step(kFrame);
    // (0, 1, 1) turned a quarter about y and doubled: (2, 2, 0), beside the leader.
    ExpectNear(go.transform().position(), Vector3{4, 2, 5} * 0.5f, "half way after one frame");
    // The rotation takes the same share as the position: half of the leader's 90 degrees is 45.
    const float half = engine::Quaternion::Angle(engine::Quaternion::Identity(), go.transform().rotation());
    EXPECT_NEAR(half, 45, 0.5f);

    // This overload changes only the share. The leader and the offset from the first call stay in
    // force, which is why the target is still (4, 2, 5).
    follow.Init(3.0f);  // more than all the way is all the way
    w.world.Step(kFrame);
    ExpectNear(go.transform().position(), {4, 2, 5}, "clamped share");
    EXPECT_NEAR(engine::Quaternion::Angle(go.transform().rotation(), leader.transform().rotation()), 0, 0.1f);

    // From here the follower holds a reference to an object that no longer exists. It must notice
    // this and keep its last position, and the second step shows that it goes on doing so.
    w.world.Destroy(leader);
    w.world.Step(kFrame);
    w.world.Step(kFrame);
    ExpectNear(go.transform().position(), {4, 2, 5}, "stays once the leader is gone");
    w.ExpectQuiet("follow");
}

TEST(ChangeDirectionWithPosTest, TheLeftSideIsMirroredAndSortsInFront) {
    struct Case {
        float x;
        float scaleX;
        int order;
    } cases[] = {{-1.5f, -1, 1}, {0.0f, 1, 0}, {2.0f, 1, 0}};
    for (const Case& c : cases) {
        templatetest::TemplateWorld w;
        GameObject& side = w.world.CreateGameObject("Side");
        side.transform().set_position({c.x, 0, 3});
        // The object is off while it is put together, so that the behaviour has its modelTrans and
        // the finished child tree when SetActive(true) lets it run. The checks follow without a
        // world step, so the work has to be done during activation.
        side.SetActive(false);
        GameObject& model = w.world.CreateGameObject("Model");
        model.transform().SetParent(&side.transform(), false);
        model.AddComponent<engine::MeshFilter>(engine::mesh::Box());
        auto& shown = model.AddComponent<engine::MeshRenderer>();
        GameObject& spare = w.world.CreateGameObject("Spare");
        spare.transform().SetParent(&side.transform(), false);
        spare.SetActive(false);
        spare.AddComponent<engine::MeshFilter>(engine::mesh::Box());
        auto& hidden = spare.AddComponent<engine::MeshRenderer>();
        // A marker that is neither of the two orders the behaviour gives, 0 and 1, so that any
        // write to the inactive child would show.
        hidden.sortingOrder = 7;
        side.AddComponent<ChangeDirectionWithPos>().modelTrans = &model.transform();
        side.SetActive(true);
        const std::string what = "at x " + std::to_string(c.x);
        EXPECT_EQ(model.transform().localScale(), (Vector3{c.scaleX, 1, 1})) << what;
        EXPECT_EQ(shown.sortingOrder, c.order) << what;
        EXPECT_EQ(hidden.sortingOrder, 7) << what << ": inactive children are left alone";
    }
}

TEST(AutoHideTest, SwitchesItsObjectOffWhenCreated) {
    templatetest::TemplateWorld w;
    GameObject& go = w.world.CreateGameObject("Spare");
    go.AddComponent<AutoHide>();
    // Checked before any step: the object has to be off as soon as AddComponent returns, so that
    // it is not shown for even one frame. The check after the step shows that nothing turns it on
    // again.
    EXPECT_FALSE(go.activeSelf());
    w.world.Step(kFrame);
    EXPECT_FALSE(go.activeSelf());
}

// Every behaviour of the scenery is wired to its parts, and the template loads without a word.
TEST(DecorationsTemplateTest, TheSceneryCarriesItsBehavioursWired) {
    templatetest::TemplateWorld w;
    GameObject* scenery = w.Load("Misc/Decorations");
    ASSERT_NE(scenery, nullptr);
    w.world.Step(kFrame);
    EXPECT_NE(scenery->GetComponent<Decorations>(), nullptr);
    // A wrong path is recorded as a failure, but the lambda must still return a reference, so it
    // falls back to the scenery root. The remaining paths are then still looked up instead of the
    // test ending on a null pointer.
    auto find = [&](const char* path) -> GameObject& {
        engine::Transform* t = scenery->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : *scenery;
    };
    auto* jam = find("JamCake").GetComponent<JamGenerator>();
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(jam->sourceGroup.size(), 3u);
    EXPECT_EQ(jam->jamMaterialGroup.size(), 3u);
    for (const auto& source : jam->sourceGroup)
        EXPECT_TRUE(source && source->gameObject().GetComponent<engine::Renderer>());
    EXPECT_NE(find("GiantFrimble/Swirl").GetComponent<MaskGenerator>(), nullptr);
    auto* conveyor = find("Conveyor").GetComponent<FrimbleMoveLoop>();
    ASSERT_NE(conveyor, nullptr);
    EXPECT_EQ(conveyor->frimbleGroup.size(), 6u);
    // One world step has passed since loading, and the conveyor has already made its first launch
    // in it, without a call from outside.
    EXPECT_EQ(conveyor->Launches(), 1);
    EXPECT_NE(find("Clouds/Cloud1").GetComponent<Cloud>(), nullptr);
    EXPECT_FALSE(find("FinishBalloons").activeSelf());
    // The signs on the left are mirrored towards the road.
    EXPECT_FLOAT_EQ(find("Sign2/Model").transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(find("Sign1/Model").transform().localScale().x, 1);

    // Init comes before Generate here. The 21 frames that follow are 0.35 s, so the colour is read
    // after the jam has had time to run and not straight after the call.
    jam->Init();
    jam->Generate(2);
    for (int i = 0; i < 21; ++i)
        w.world.Step(kFrame);
    EXPECT_EQ(jam->OldColor(), 2);
    w.ExpectQuiet("Misc/Decorations");
}

}  // namespace
}  // namespace frimble
