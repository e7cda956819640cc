// Pictures of the road's dispensers and gates as the run shows them, written to the build's
// preview/ folder to be looked at: the six of them across the road, and the cone gate swinging
// open. The test checks that they load without a complaint and that something was drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/mesh/Primitives.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GearUpgradeLower.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "tests/game/pictures/PreviewStage.h"

namespace frimble {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a small road scene and stands gear templates on it for two pictures, one of six gears in
// rows and one of two gates caught part-way open. GearStage lays the ground, sun and camera once
// in its constructor; a test then places gears, sets them up through their components, steps the
// world and shoots. Loading failures are recorded by Place as test failures and returned as null,
// so a test asserts on the pointers it is about to use. A log capture spans each test and is
// checked last.
constexpr const char* kGears = "Assets/GameMain/Resources_Release/Entities/Road/Gears/";
using previewtest::kFrame;
constexpr engine::Color kSky{0.62f, 0.86f, 1.0f, 1};
constexpr engine::Color kRoad{1.0f, 0.80f, 0.70f, 1};

class GearStage : public previewtest::PreviewStage {
public:
    // Without a window the base leaves no world, so the constructor stops early and a test has to
    // ask hasGl() before it places anything.
    GearStage() : PreviewStage({.gameComponents = true, .texts = false}) {
        if (!hasGl())
            return;
        auto& settings = world_->Service<engine::RenderSettings>();
        settings.ambientLight = {0.52f, 0.52f, 0.6f, 1};
        settings.skyHorizon = kSky;
        // The box is 0.3 high and centred at -0.15, which puts its top at y = 0, where the gears
        // stand. It is 5.4 wide, so the middle of each half lies at x = 1.35 or -1.35.
        AddSolid("Road", engine::mesh::Box({5.4f, 0.3f, 80}), kRoad, {0, -0.15f, 30});
        AddSolid("Grass", engine::mesh::Plane(200, 200), {0.55f, 0.84f, 0.47f, 1}, {0, -0.4f, 30});
        AddSun();
        AddCamera();
    }

    // The gear template `name` standing at `at`.
    GameObject* Place(const std::string& name, Vector3 at) {
        const std::string asset = std::string(kGears) + name + ".template";
        auto path = engine::AssetRoots({FRIMBLE_SOURCE_DIR}).Resolve(asset);
        EXPECT_TRUE(path) << asset;
        if (!path)
            return nullptr;
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::TemplatePtr t =
            engine::ParseTemplate(text.str(), asset, world_->Service<engine::ComponentRegistry>());
        GameObject* object = t ? engine::Instantiate(*world_, *t) : nullptr;
        EXPECT_NE(object, nullptr) << asset;
        if (object)
            object->transform().set_position(at);
        return object;
    }

    // Runs whole frames until the time is used up, so a part frame counts as one: 0.21 s is 12.6
    // frames and runs 13.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            world_->Step(kFrame);
    }

    // Hides the base Shoot of four arguments, hence the qualified call. The camera is aimed first
    // because the base steps three more frames before it takes the picture.
    void Shoot(const std::string& name, Vector3 from, Vector3 at) {
        Look(from, at);
        PreviewStage::Shoot(name, 3, {kSky, kRoad}, 50);
    }
};

using previewtest::ExpectQuiet;

// Three rows of two, as the road puts them: the left and right halves of the road.
TEST(GearPreview, TheSixAcrossTheRoad) {
    // Declared ahead of the stage so that messages from building the world and parsing the
    // templates are caught too.
    engine::Log::Capture capture;
    GearStage stage;
    if (!stage.hasGl())
        SKIP_OR_FAIL_WITHOUT_GL(stage.glError());
    stage.Place("GearCream", {-1.35f, 0, 4});
    GameObject* candy = stage.Place("GearCandy", {1.35f, 0, 4});
    GameObject* fruit = stage.Place("GearFruit", {-1.35f, 0, 10});
    GameObject* cone = stage.Place("GearUpgradeLower", {1.35f, 0, 10});
    stage.Place("GearUpgradeUpper", {-1.35f, 0, 16});
    stage.Place("GearSell", {1.35f, 0, 16});
    ASSERT_TRUE(candy && fruit && cone);
    candy->GetComponent<GearCandy>()->SetRandom(3);
    fruit->GetComponent<GearFruit>()->SetRandom(3);
    cone->GetComponent<GearUpgradeLower>()->SetRandom(0);
    stage.Step(0.5f);
    stage.Shoot("gears", {0, 6.0f, -5.5f}, {0, 1.6f, 9.0f});
    ExpectQuiet(capture);
}

TEST(GearPreview, TheConeGateOpensForTheChain) {
    engine::Log::Capture capture;
    GearStage stage;
    if (!stage.hasGl())
        SKIP_OR_FAIL_WITHOUT_GL(stage.glError());
    GameObject* left = stage.Place("GearUpgradeLower", {-1.35f, 0, 4});
    GameObject* right = stage.Place("GearUpgradeLower", {1.35f, 0, 4});
    ASSERT_TRUE(left && right);
    // Stepping inside the loop staggers the gates: the left one is already opening during the
    // right one's 0.2 s. With the 0.3 s below, the left has had about 0.5 s and the right 0.3 s,
    // so one picture shows two stages of the swing.
    for (GameObject* gate : {left, right}) {
        gate->GetComponent<GearUpgradeLower>()->SetRandom(0);
        stage.Step(0.2f);
        gate->GetComponent<GearUpgradeLower>()->PlayOpen();
    }
    stage.Step(0.3f);
    stage.Shoot("gear_cone_open", {1.2f, 4.2f, -2.5f}, {0, 1.8f, 4});
    ExpectQuiet(capture);
}

}  // namespace
}  // namespace frimble
