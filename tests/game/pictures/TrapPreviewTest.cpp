// Pictures of the road's traps and of a pickup carrying its cone, as a road shows them, written to
// the build's preview/ folder to be looked at. The templates are loaded with the game's components
// so that their clips play (the wheel spins, the saw runs, the hammer swings); the test checks that
// everything loads cleanly and that something was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/mesh/Primitives.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/AssetUtility.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "tests/game/pictures/PreviewStage.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

using previewtest::kFrame;

class TrapPreview : public previewtest::PreviewStage {
public:
    TrapPreview() : PreviewStage({.gameComponents = true, .texts = false}) {
        if (!hasGl())
            return;
        world_->Service<AssetLoader>().SetRoots(AssetRoots({FRIMBLE_SOURCE_DIR}));
        Stage();
    }

    // An instance of the entity asset `name` ("Road/Traps/TrapWall") at `at`, under `parent` when
    // given.
    GameObject* Load(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        TemplatePtr loaded;
        world_->Service<TemplateCache>().Load(frimble::AssetUtility::GetEntityAsset(name), 0,
                                              [&](const TemplatePtr& t) { loaded = t; });
        for (int i = 0; i < 10 && !loaded; ++i)
            world_->Step(kFrame);
        EXPECT_TRUE(loaded) << name;
        if (!loaded)
            return nullptr;
        for (const std::string& problem : loaded->problems())
            ADD_FAILURE() << name << ": " << problem;
        GameObject* object = Instantiate(*world_, *loaded, parent);
        if (object)
            object->transform().set_localPosition(at);
        return object;
    }

    void Look(Vector3 from, Vector3 at, float fov = 50) { PreviewStage::Look(from, at, fov); }
    // Lets the clips run for `seconds`, then draws, writes the picture and checks that the models
    // cover part of it.
    void Shoot(const std::string& name, float seconds) {
        PreviewStage::Shoot(name, static_cast<int>(seconds / previewtest::kFrame) + 3, {kSky, kRoad, kGrass},
                            100);
    }

private:
    static constexpr Color kSky{0.62f, 0.86f, 1.0f, 1};
    static constexpr Color kRoad{0.97f, 0.85f, 0.89f, 1};
    static constexpr Color kGrass{0.55f, 0.84f, 0.47f, 1};

    void Stage() {
        world_->Service<RenderService>();
        RenderSettings& settings = world_->Service<RenderSettings>();
        settings.ambientLight = {0.52f, 0.52f, 0.6f, 1};
        settings.skyTop = {0.3f, 0.6f, 1.0f, 1};
        settings.skyHorizon = kSky;
        AddSolid("Grass", mesh::Plane(200, 200), kGrass, {0, -0.55f, 30});
        AddSolid("Road", mesh::Box({6.4f, 0.5f, 80}), kRoad, {0, -0.25f, 30});
        AddCamera().clearFlags = CameraClear::Sky;
        AddSun().color = {1.0f, 0.97f, 0.92f, 1};
    }
};

// Runs `build` in a fresh preview and writes the picture; nothing may be logged meanwhile.
void Picture(const char* name, float seconds, const std::function<void(TrapPreview&)>& build) {
    Log::Capture capture;
    TrapPreview preview;
    if (!preview.hasGl())
        SKIP_OR_FAIL_WITHOUT_GL(preview.glError());
    build(preview);
    preview.Shoot(name, seconds);
    previewtest::ExpectQuiet(capture);
}

}  // namespace

// The six traps down one road, as the runner meets them.
TEST(TrapPreview, TheTrapsDownTheRoad) {
    Picture("traps", 0.5f, [](TrapPreview& p) {
        p.Load("Road/Traps/TrapWall", {-1.6f, 0, 2});
        p.Load("Road/Traps/TrapWheel", {1.6f, 0, 2});
        p.Load("Road/Traps/TrapHole", {-1.4f, 0, 7});
        p.Load("Road/Traps/TrapSpiked", {1.5f, 0, 7});
        p.Load("Road/Traps/TrapSawtooth", {0, 0, 11});
        p.Load("Road/Traps/TrapHammer", {0, 0, 15});
        p.Look({0, 6.0f, -7.0f}, {0, 0.8f, 7.0f});
    });
}

// Nearer: the wall, the wheel and a pickup with its cone, from the runner's height.
TEST(TrapPreview, AWallAWheelAndAPickupUpClose) {
    Picture("traps_close", 0.3f, [](TrapPreview& p) {
        p.Load("Road/Traps/TrapWall", {-1.5f, 0, 1.5f});
        p.Load("Road/Traps/TrapWheel", {1.4f, 0, 2.5f});
        if (GameObject* pickup = p.Load("Prop/PropFrimble", {0, 0, 0})) {
            Transform* point = pickup->transform().Find("ConePoint");
            ASSERT_NE(point, nullptr);
            p.Load("Frimble/Lower_03", {0, 0, 0}, point);
        }
        p.Look({0.6f, 3.0f, -4.5f}, {0, 0.8f, 1.5f});
    });
}

// The hammer at the bottom of its swing, over the saw halfway along its slot.
TEST(TrapPreview, TheHammerAndTheSawInMotion) {
    Picture("traps_motion", 0.55f, [](TrapPreview& p) {
        p.Load("Road/Traps/TrapSawtooth", {0, 0, 1});
        p.Load("Road/Traps/TrapHammer", {0, 0, 4});
        p.Look({0, 3.5f, -5.0f}, {0, 1.2f, 3.0f});
    });
}
