#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A rig as the game builds it: the main camera with its brain, and virtual cameras as children of
// one rig object, each switched live by deactivating and reactivating it.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        GameObject& main = world.CreateGameObject("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->blendStyle = CameraBlendStyle::Linear;
        GameObject& rig = world.CreateGameObject("Rig");
        for (int i = 0; i < 3; ++i) {
            GameObject& child = rig.CreateChild("vcam" + std::to_string(i));
            child.transform().set_position({10.0f * i, 0, 0});
            vcams[i] = &child.AddComponent<VirtualCamera>();
            vcams[i]->fieldOfView = 60.0f - 10.0f * i;
        }
    }
    // The rig's switch: blend time first, then off and on again.
    void SetCamera(int index, float blend) {
        brain->set_defaultBlendTime(blend);
        vcams[index]->gameObject().SetActive(false);
        vcams[index]->gameObject().SetActive(true);
    }
    float X() const { return camera->transform().position().x; }

    World world;
    Camera* camera;
    CameraBrain* brain;
    VirtualCamera* vcams[3];
};

TEST_F(CameraBrainTest, MostRecentlyActivatedCameraIsLive) {
    world.Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcams[2]);  // enabled last
    EXPECT_EQ(X(), 20.0f);                              // the first live camera is a cut
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    SetCamera(0, 0);
    world.Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcams[0]);
    EXPECT_EQ(X(), 0.0f);
    // Turning the live one off hands over to the most recent of the rest.
    vcams[0]->gameObject().SetActive(false);
    world.Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcams[2]);
    // A higher priority beats recency.
    vcams[1]->priority = 11;
    world.Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcams[1]);
}

TEST_F(CameraBrainTest, SwitchBlendsPositionAndLensOverTheBlendTime) {
    world.Step(0.25f);
    SetCamera(0, 1.0f);
    const float expectedX[] = {15.0f, 10.0f, 5.0f, 0.0f};
    const float expectedFov[] = {45.0f, 50.0f, 55.0f, 60.0f};
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25f);
        EXPECT_FLOAT_EQ(X(), expectedX[i]) << i;
        EXPECT_FLOAT_EQ(camera->fieldOfView, expectedFov[i]) << i;
    }
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, BlendZeroCutsAndTheBlendTimeIsReadAtEachSwitch) {
    world.Step(0.25f);
    SetCamera(1, 1.0f);
    world.Step(0.25f);
    EXPECT_TRUE(brain->IsBlending());
    brain->set_defaultBlendTime(0);  // a running blend keeps its time
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 15.0f);
    SetCamera(0, 0.0f);
    world.Step(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraBrainTest, ReactivatingTheLiveCameraIsNoSwitch) {
    world.Step(0.25f);
    SetCamera(2, 1.0f);
    world.Step(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(X(), 20.0f);
}

TEST_F(CameraBrainTest, SwitchDuringABlendStartsFromTheViewOnScreen) {
    world.Step(0.25f);
    SetCamera(0, 1.0f);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    SetCamera(1, 0.5f);  // vcam 1 sits at 10 as well: the view must stay put
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    world.Step(0.25f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, EaseInOutBlendIsSlowAtTheEnds) {
    brain->blendStyle = CameraBlendStyle::EaseInOut;
    world.Step(0.25f);
    SetCamera(0, 1.0f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 20.0f - 20.0f * 0.15625f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(CameraBrainTest, FollowsAndLooksAtItsTarget) {
    Transform& point = world.CreateGameObject("CameraPoint").transform();
    point.set_position({1, 0, 5});
    vcams[0]->followOffset = {0, 1, -3.67f};
    vcams[0]->set_follow(&point);
    vcams[0]->set_lookAt(&point);
    SetCamera(0, 0);
    world.Step(0.25f);
    EXPECT_EQ(camera->transform().position(), Vector3(1, 1, 5 - 3.67f));
    Vector3 forward = camera->transform().forward();
    Vector3 toPoint = (point.position() - camera->transform().position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(forward, toPoint), 1.0f, 1e-5f);
    point.set_position({2, 0, 9});
    world.Step(0.25f);
    EXPECT_EQ(camera->transform().position(), Vector3(2, 1, 9 - 3.67f));
    // The target going away leaves the camera where it was.
    world.DestroyImmediate(point.gameObject());
    world.Step(0.25f);
    EXPECT_EQ(camera->transform().position(), Vector3(2, 1, 9 - 3.67f));
    // The camera that was live is destroyed: the next one takes over without trouble.
    world.Destroy(vcams[0]->gameObject());
    world.Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcams[2]);
}

}  // namespace
