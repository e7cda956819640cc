#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/testing/FixtureScene.h"
#include "engine/render/testing/GoldenImage.h"
#include "platform/sdl/SdlWindowBackend.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

TEST(GoldenPicture, FixtureSceneMatchesTheReference) {
    WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
    World world(window.get());
    fixture::FixtureScene scene(world);
    for (int i = 0; i < 2; ++i)
        world.Step(1.0f / 60.0f);

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(window->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    std::string message;
    EXPECT_TRUE(fixture::MatchesGolden(FRIMBLE_SOURCE_DIR "/tests/golden/fixture_scene.png",
                                       FRIMBLE_BINARY_DIR "/golden", "fixture_scene", rgba, width, height, {},
                                       message))
        << message;
}
