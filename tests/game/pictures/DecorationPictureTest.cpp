// Pictures of the theme's scenery (Misc/Decorations) as the run shows it beside the road, compared
// with tests/golden/<name>.png: the whole scenery with the conveyor running and the cake glazed,
// and, up close, jam running down the cake and the giant frimble's swirl half revealed by its mask.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/render/mesh/Primitives.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/decor/MaskGenerator.h"
#include "testing/engine/GoldenImage.h"
#include "tests/game/pictures/PreviewStage.h"

namespace frimble {
namespace {

using engine::GameObject;
using previewtest::kFrame;

constexpr const char* kAsset = "Assets/GameMain/Resources_Release/Entities/Misc/Decorations.template";
constexpr engine::Color kSky{0.62f, 0.86f, 1.0f, 1};
constexpr engine::Color kRoad{0.97f, 0.85f, 0.89f, 1};
constexpr engine::Color kGrass{0.55f, 0.84f, 0.47f, 1};

class DecorationStage : public previewtest::PreviewStage {
public:
    DecorationStage() : PreviewStage({.gameComponents = true, .texts = false}) {
        if (!hasGl())
            return;
        auto& settings = world_->Service<engine::RenderSettings>();
        settings.ambientLight = {0.52f, 0.52f, 0.6f, 1};
        settings.skyTop = {0.3f, 0.6f, 1.0f, 1};
        settings.skyHorizon = kSky;
        AddSolid("Grass", engine::mesh::Plane(200, 200), kGrass, {0, -0.3f, 30});
        AddSolid("Road", engine::mesh::Box({6.4f, 0.5f, 80}), kRoad, {0, -0.25f, 30});
        AddCamera().clearFlags = engine::CameraClear::Sky;
        AddSun().color = {1.0f, 0.97f, 0.92f, 1};
    }

    // The scenery at the origin, as the theme shows it.
    GameObject* PlaceScenery() {
        auto path = engine::AssetRoots({FRIMBLE_SOURCE_DIR}).Resolve(kAsset);
        EXPECT_TRUE(path) << kAsset;
        if (!path)
            return nullptr;
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::TemplatePtr t =
            engine::ParseTemplate(text.str(), kAsset, world_->Service<engine::ComponentRegistry>());
        EXPECT_TRUE(t) << kAsset;
        if (!t)
            return nullptr;
        for (const std::string& problem : t->problems())
            ADD_FAILURE() << problem;
        return engine::Instantiate(*world_, *t);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world_->Step(kFrame);
    }

    // Draws one more frame, checks that the scenery covers part of it and compares it with the golden.
    void Check(const std::string& name) {
        Shoot(name, 1, {kSky, kRoad, kGrass}, 20);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(window_->ReadPixels(rgba, width, height));
        std::string message;
        EXPECT_TRUE(engine::fixture::MatchesGolden(
            std::string(FRIMBLE_SOURCE_DIR "/tests/golden/") + name + ".png", FRIMBLE_BINARY_DIR "/golden",
            name, rgba, width, height, {}, message))
            << message;
    }
};

template <class T>
T* FindIn(GameObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    T* component = t ? t->gameObject().GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
}

// The scenery placed, strawberry jam poured over the cake and the giant swirl's reveal begun (as
// the scene would start them), `frames` frames on, seen from `from`.
void Picture(const std::string& name, int frames, engine::Vector3 from, engine::Vector3 at, float fov) {
    engine::Log::Capture capture;
    DecorationStage stage;
    if (!stage.hasGl())
        SKIP_OR_FAIL_WITHOUT_GL(stage.glError());
    GameObject* scenery = stage.PlaceScenery();
    ASSERT_NE(scenery, nullptr);
    JamGenerator* jam = FindIn<JamGenerator>(*scenery, "JamCake");
    MaskGenerator* mask = FindIn<MaskGenerator>(*scenery, "GiantFrimble/Swirl");
    ASSERT_TRUE(jam && mask);
    stage.Step(2);
    jam->Init();
    jam->Generate(1);
    mask->Init();
    mask->Generate();
    stage.Step(frames);
    stage.Look(from, at, fov);
    stage.Check(name);
    previewtest::ExpectQuiet(capture);
}

}  // namespace

// The scenery from behind the hand: the conveyor carrying its frimbles, the cake under strawberry
// jam, the giant frimble, the signs turned to the road and the clouds.
TEST(DecorationPicture, TheSceneryBesideTheRoad) {
    Picture("decorations", 100, {0, 7.0f, -11.0f}, {0, 1.0f, 10.0f}, 55.0f);
}

// Up close, mid-way: strawberry jam running down the tiers in drips, and the giant frimble's swirl
// rising out of its mask.
TEST(DecorationPicture, JamRunningDownTheCakeAndASwirlRevealed) {
    Picture("decorations_jam", 14, {1.8f, 3.4f, 2.6f}, {5.4f, 1.5f, 11.0f}, 50.0f);
}

}  // namespace frimble
