// A picture of a run, drawn off screen at phone size: the hand carrying a chain of frimbles with cream
// down the first road of level 1. Written to <build>/pictures/run.png for people to look at; the test
// checks only that the picture shows the run's colours, since drivers differ in the last bit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "testing/engine/GlRequirement.h"
#include "testing/game/RunHarness.h"

using frimble::harness::RunHarness;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

// Pixels close to `rgb`, counted over the picture.
int CountNear(const std::vector<uint8_t>& rgba, int r, int g, int b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
             std::abs(rgba[i + 2] - b) <= tolerance;
    return n;
}

}  // namespace

TEST(RunPicture, TheHandTheChainWithCreamAndTheRoad) {
    WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        SKIP_OR_FAIL_WITHOUT_GL(error);
    if (auto text = platform::sdl::MakeFontAtlasTextSource(error))
        window->SetTextSource(text);
    else
        ADD_FAILURE() << "the coin tag needs the system font and the text package: " << error;

    frimble::harness::RunOptions runOptions;
    runOptions.seed = 3;
    runOptions.window = window.get();
    RunHarness run(runOptions);
    ASSERT_TRUE(run.Ok()) << run.Error();
    ASSERT_TRUE(run.LoadLevel());
    ASSERT_TRUE(run.StartRun());
    run.Drag(-3, 20);
    run.Step(100);
    run.Drag(3, 25);
    run.Step(150);
    ASSERT_GE(run.Chain().size(), 2u);

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(window->ReadPixels(rgba, width, height));
    const std::filesystem::path folder = std::filesystem::path(FRIMBLE_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::WriteScreenshot(*window, (folder / "run.png").string(), error)) << error;

    // The road's pink and some cream in front of the camera.
    EXPECT_GT(CountNear(rgba, 0xFB, 0xE3, 0xEC, 40), width * height / 20) << "the road";
    EXPECT_GT(CountNear(rgba, 0xE2, 0x5E, 0x7E, 50) + CountNear(rgba, 0x83, 0x4B, 0x39, 40), 500)
        << "strawberry or chocolate cream";
}
