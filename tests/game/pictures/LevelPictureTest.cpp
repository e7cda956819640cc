// Pictures of the levels as a player sees them, drawn off screen at phone size into
// <build>/pictures/: the start of level 1, one road segment of each type, the finish with its
// customers and the eater, and the eater's open mouth while a frimble flies in. They are for people
// to look at; the tests check only that each shows the road and the run, since drivers differ in the
// last bit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "game/run/entities/Hand.h"
#include "game/run/finish/EmojiMeter.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "testing/engine/GlRequirement.h"
#include "testing/game/RunHarness.h"

using frimble::harness::RunHarness;
using frimble::harness::RunOptions;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

class LevelPicture : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.offscreen = true;
        options.resizable = false;
        options.width = 540;
        options.height = 960;
        std::string error;
        window = SdlWindowBackend::Create(options, error);
        if (!window)
            SKIP_OR_FAIL_WITHOUT_GL(error);
        if (auto text = platform::sdl::MakeFontAtlasTextSource(error))
            window->SetTextSource(text);
        else
            ADD_FAILURE() << "the world texts need the system font and the text package: " << error;
    }

    std::unique_ptr<RunHarness> Level(std::vector<int> roads) {
        RunOptions runOptions;
        runOptions.seed = 5;
        runOptions.window = window.get();
        runOptions.frameSeconds = 0.04f;
        runOptions.roads = std::move(roads);
        auto run = std::make_unique<RunHarness>(runOptions);
        EXPECT_TRUE(run->Ok()) << run->Error();
        EXPECT_TRUE(run->LoadLevel());
        EXPECT_TRUE(run->WaitForRoads());
        return run;
    }

    // Writes the frame on screen and checks that something other than the sky fills it.
    void Save(const std::string& name) {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(window->ReadPixels(rgba, width, height));
        const std::filesystem::path folder = std::filesystem::path(FRIMBLE_BINARY_DIR) / "pictures";
        std::filesystem::create_directories(folder);
        std::string error;
        ASSERT_TRUE(engine::WriteScreenshot(*window, (folder / (name + ".png")).string(), error)) << error;
        int colours = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
            colours += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
        EXPECT_GT(colours, static_cast<int>(rgba.size() / (4 * 97)) / 3) << name << " is mostly one colour";
    }

    std::unique_ptr<SdlWindowBackend> window;
};

TEST_F(LevelPicture, TheStartOfLevelOne) {
    auto run = Level({});
    ASSERT_TRUE(run->StartRun());
    run->Step(40);
    Save("level1_start");
}

TEST_F(LevelPicture, OneSegmentOfEachType) {
    for (int roadId : {70201, 70301, 70402, 70501, 70601, 70701, 70801}) {
        auto run = Level({roadId});
        ASSERT_TRUE(run->StartRun());
        // Into the middle of the segment, weaving a little.
        run->Drag(2, 30);
        run->Step(70);
        Save("road_" + std::to_string(roadId));
    }
}

TEST_F(LevelPicture, TheFinishAndTheEatersOpenMouth) {
    frimble::EmojiMeter::ClearRequests();
    auto run = Level({70201});
    ASSERT_TRUE(run->StartRun());
    // Straight down the middle: every spare cone joins the chain.
    ASSERT_TRUE(run->StepUntil(
        [&] { return run->GetHand() && run->GetHand()->CachedTransform().position().z > 150; }, 800));
    Save("finish");
    ASSERT_TRUE(run->StepUntil([&] { return !frimble::EmojiMeter::Requests().empty(); }, 400));
    run->Step(8);
    Save("eater_mouth");
}

}  // namespace
