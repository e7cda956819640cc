#include <gtest/gtest.h>

#include <cstdio>

#include "engine/loop/World.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "testing/engine/FixtureScene.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/GoldenImage.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

// Renders the fixture at phone size and compares it with tests/golden/<name>.png.
void CheckFixture(const char* name, bool texts) {
    WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    options.width = 540;
    options.height = 960;
    options.systemFont = false;
    std::string error;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        SKIP_OR_FAIL_WITHOUT_GL(error);
    if (texts) {
        std::shared_ptr<platform::sdl::ITextSource> source = platform::sdl::MakeFontAtlasTextSource(error);
        if (!source)
            FAIL() << "the text picture needs the system font and the text package: " << error;
        window->SetTextSource(source);
    }
    World world(window.get());
    fixture::FixtureScene scene(world);
    std::printf("[ variant  ] %s\n", scene.canvasVariant().c_str());
    if (!scene.usesAtlas())
        FAIL() << "the golden pictures show the UI atlas's sprites, which are missing: build the generated "
                  "assets ("
               << scene.canvasVariant() << ")";
    for (int i = 0; i < 2; ++i)
        world.Step(1.0f / 60.0f);

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(window->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    std::string message;
    EXPECT_TRUE(fixture::MatchesGolden(std::string(FRIMBLE_SOURCE_DIR "/tests/golden/") + name + ".png",
                                       FRIMBLE_BINARY_DIR "/golden", name, rgba, width, height, {}, message))
        << message;
}

}  // namespace

// The 3D scene and the canvas images, without texts (no text source), so that the picture does not
// depend on fonts.
TEST(GoldenPicture, FixtureScene) {
    CheckFixture("fixture_scene", false);
}

// The same with the Chinese and English texts from the system's CJK font.
TEST(GoldenPicture, FixtureSceneWithTexts) {
    CheckFixture("fixture_scene_texts", true);
}
