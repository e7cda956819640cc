// The camera rig: which virtual camera is live after each switch and over what blend, the main
// camera's culling mask, and the rig as the framework scene ships it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "framework/FrameworkRegistration.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/root/RegisterGameShellComponents.h"
#include "testing/engine/TempFolder.h"
#include "tests/game/run/CameraRigSupport.h"

using namespace frimble;
using frimble::runtest::TestRig;

namespace {

// The blends of 1 s and 0.4 s used below are whole numbers of these frames, 50 and 20, and so are
// their halves.
constexpr float kFrame = 0.02f;

// Rounds to the nearest frame count, since a float division such as 0.5 / 0.02 may land just under
// 25 and cutting it off would lose a frame.
void StepSeconds(engine::World& world, float seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n)
        world.Step(kFrame);
}

// The switches run in one world and in table order. Each starts from the view the one before it
// left, so moving a row changes what the next one blends from.
TEST(CameraRigTest, EachSwitchRewritesTheBlendThenMakesItsCameraLive) {
    engine::World world;
    TestRig r = TestRig::Build(world);
    world.Step(kFrame);
    engine::Transform& target = world.CreateGameObject("Target").transform();

    struct Switch {
        CameraType type;
        float blend;
        CameraType live;   // the camera live afterwards
        float blendAfter;  // the brain's default blend afterwards
    };
    // The target stays at the origin, so each camera rests at x = 100 times its type's number. The
    // second row therefore blends from 100 to 500 and must pass 300 halfway; the fourth goes from
    // 500 to 400 and passes 450.
    const Switch switches[] = {
        {CameraType::MainDefault, 0, CameraType::MainDefault, 0},  // a camera point shows
        {CameraType::MainEnd1, 1, CameraType::MainEnd1, 1},        // the finish starts
        {CameraType::Null, 5, CameraType::MainEnd1, 1},            // no switch, not even the blend
        {CameraType::MenuShow, 0.4f, CameraType::MenuShow, 0.4f},
        {CameraType::MainDefault, 0, CameraType::MainDefault, 0},  // the next run's point
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(static_cast<int>(s.type));
        const float fromX = r.MainX();
        const float toX = 100.0f * static_cast<float>(s.live);
        r.rig->SetCamera(s.type, s.blend, &target, &target);
        // The blend time and the current camera are checked before any frame runs: the rig sets
        // both at once, while the brain takes them up in the next step.
        EXPECT_FLOAT_EQ(r.brain->defaultBlendTime, s.blendAfter);
        ASSERT_EQ(r.rig->GetCurrentCamera(), r.Virtual(s.live));
        EXPECT_EQ(r.Virtual(s.live)->follow.Get(), &target);
        EXPECT_EQ(r.Virtual(s.live)->lookAt.Get(), &target);

        // A zero blend is a cut and is done after one frame. The Null row starts nothing, and the
        // blend of the row before it has already ended, so its view is at rest too.
        if (s.blend == 0 || s.type == CameraType::Null) {
            world.Step(kFrame);
            EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.Virtual(s.live));
            EXPECT_FLOAT_EQ(r.MainX(), toX);
            continue;
        }
        // Halfway through the blend written for this switch, the view is halfway (linear blends).
        StepSeconds(world, s.blend / 2);
        EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.Virtual(s.live));
        EXPECT_TRUE(r.brain->IsBlending());
        // The tolerance is smaller than one frame of either blend: 400 units over 50 frames is 8 a
        // frame, 100 units over 20 frames is 5. A blend that is a single frame off fails here.
        EXPECT_NEAR(r.MainX(), (fromX + toX) / 2, 1.0f);
        StepSeconds(world, s.blend / 2);
        EXPECT_FALSE(r.brain->IsBlending());
        EXPECT_FLOAT_EQ(r.MainX(), toX);
    }
}

TEST(CameraRigTest, CullingMaskIsCachedAtStartAndRestored) {
    engine::World world;
    TestRig r = TestRig::Build(world);
    // Read before the first frame, because the rig takes its own copy of the mask when it starts
    // in the step below.
    const uint32_t shipped = r.mainCamera->cullingMask;
    world.Step(kFrame);
    EXPECT_EQ(r.rig->defaultCullingMask, static_cast<int>(shipped));
    EXPECT_EQ(r.rig->MainCameraTransform(), &r.mainCamera->transform());

    r.rig->RemoveCameraCullingMask(0);
    EXPECT_EQ(r.mainCamera->cullingMask, shipped & ~1u);
    r.rig->AddCameraCullingMask(32 + 5);  // layer numbers wrap at 32: this is "UI"
    EXPECT_EQ(r.mainCamera->cullingMask, (shipped & ~1u) | (1u << 5));
    r.rig->ResetCameraCullingMask();
    EXPECT_EQ(r.mainCamera->cullingMask, shipped);

    // Without a main camera the mask operations leave everything alone.
    engine::Camera* main = r.rig->MainCamera();
    // The camera pointer is taken before this call, since the rig no longer leads to it
    // afterwards.
    r.rig->ChangeMainCamera(nullptr);
    r.rig->RemoveCameraCullingMask(1);
    r.rig->ResetCameraCullingMask();
    EXPECT_EQ(main->cullingMask, shipped);
}

TEST(CameraRigTest, PlacesTheCurrentCameraAndCopiesPositionsBetweenCameras) {
    engine::World world;
    TestRig r = TestRig::Build(world);
    world.Step(kFrame);
    // The destination comes first and the source second: MainEnd2 leaves its own x of 600 for
    // MainFail's 300.
    r.rig->CopyCameraPosFromOtherCamera(CameraType::MainEnd2, CameraType::MainFail);
    EXPECT_EQ(r.Virtual(CameraType::MainEnd2)->transform().position().x, 300.0f);

    // SetCurrentCameraInfo works on whichever camera the last SetCamera chose, so the switch has
    // to come first.
    r.rig->SetCamera(CameraType::MainSuccess, 0, nullptr, nullptr);
    r.rig->SetCurrentCameraInfo({1, 2, 3}, {0, 90, 0}, 45);
    engine::VirtualCamera* current = r.Virtual(CameraType::MainSuccess);
    EXPECT_EQ(current->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(current->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(current->fieldOfView, 45.0f);
    EXPECT_EQ(r.rig->GetCamera(CameraType::Null), nullptr);
}

TEST(CameraRigTest, FrameworkSceneShipsTheRigWithItsCamerasInTypeOrder) {
    engine::Log::Capture log;
    engine::World world;
    engine::fixture::TempFolder dataFolder("frimble-camera-rig-scene-test-");
    std::string error;
    ASSERT_TRUE(LoadFrameworkScene(world, engine::AssetRoots({FRIMBLE_SOURCE_DIR}), dataFolder.path(), error))
        << error;
    // The rig caches its culling mask in this first frame, and the defaultCullingMask check near
    // the end depends on it.
    world.Step(kFrame);

    CameraRigComponent* rig = GameEntry::CameraRig.Get();
    ASSERT_TRUE(rig);
    const char* names[] = {"MenuDefault", "MainDefault", "MainSuccess", "MainFail",
                           "MenuShow",    "MainEnd1",    "MainEnd2"};
    // ASSERT, because the loop below fetches children by index and must not run past a shorter
    // list.
    ASSERT_EQ(rig->transform().childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        // A camera is looked up by its type's number, so the order of the children in the scene is
        // part of the contract: two swapped children would make a switch show the wrong view.
        EXPECT_NE(rig->transform().GetChild(i)->gameObject().name().find(names[i]), std::string::npos);
        EXPECT_TRUE(rig->GetCamera(static_cast<CameraType>(i)));
    }

    engine::Camera* main = rig->MainCamera();
    engine::Camera* ui = rig->UiCamera();
    ASSERT_TRUE(main && ui);
    EXPECT_EQ(main->gameObject().tag(), "MainCamera");
    EXPECT_EQ(rig->cameraBrain.Get(), main->gameObject().GetComponent<engine::CameraBrain>());
    const uint32_t uiBit = engine::Layers::Mask(engine::Layers::NameToLayer("UI"));
    const uint32_t hideBit = engine::Layers::Mask(engine::Layers::NameToLayer("Hide"));
    // The two masks must not share the interface layer, or both cameras would draw the interface.
    EXPECT_EQ(main->cullingMask & (uiBit | hideBit), 0u);
    EXPECT_NE(main->cullingMask & engine::Layers::Mask(0), 0u);
    EXPECT_EQ(ui->cullingMask, uiBit);
    EXPECT_EQ(rig->defaultCullingMask, static_cast<int>(main->cullingMask));

    rig->SetCamera(CameraType::MainDefault, 0, nullptr, nullptr);
    world.Step(kFrame);
    EXPECT_EQ(rig->cameraBrain.Get()->ActiveVirtualCamera(), rig->GetCamera(CameraType::MainDefault));
}

}  // namespace
