// The window backend's pause and size changes as the frame's input step hands them on: a lost focus
// pauses the application (every active behaviour hears it once), a regained one resumes it, a
// pause undone before the next frame is not reported, and a new size is seen for one frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "platform/null/NullWindowBackend.h"

namespace {

struct PauseRecorder : engine::Behaviour {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// A behaviour that takes no frame messages still hears the pause.
struct QuietPauseRecorder : PauseRecorder {
    QuietPauseRecorder() { SetFrameMessages(0); }
};

class WindowPauseTest : public ::testing::Test {
protected:
    WindowPauseTest() {
        world.Service<engine::Input>();
        recorder = &world.CreateGameObject("Recorder").AddComponent<PauseRecorder>();
        quiet = &world.CreateGameObject("Quiet").AddComponent<QuietPauseRecorder>();
        world.Step(1.0f / 60.0f);
    }
    void Step() { world.Step(1.0f / 60.0f); }

    platform::null::NullWindowBackend window{540, 960};
    engine::World world{&window};
    PauseRecorder* recorder = nullptr;
    QuietPauseRecorder* quiet = nullptr;
};

}  // namespace

TEST_F(WindowPauseTest, LosingAndRegainingTheFocusPausesAndResumesTheApplication) {
    window.SetPaused(true);
    Step();
    EXPECT_TRUE(world.applicationPaused());
    EXPECT_EQ(recorder->heard, std::vector<bool>({true}));
    Step();
    EXPECT_EQ(recorder->heard.size(), 1u) << "one pause, one message";

    window.SetPaused(false);
    Step();
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(recorder->heard, std::vector<bool>({true, false}));
    EXPECT_EQ(quiet->heard, std::vector<bool>({true, false}));
}

TEST_F(WindowPauseTest, APauseUndoneBeforeTheNextFrameIsNotReported) {
    window.SetPaused(true);
    window.SetPaused(false);
    Step();
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(WindowPauseTest, ANewWindowSizeIsSeenInOneFrameOnly) {
    auto& input = world.Service<engine::Input>();
    window.Resize(540, 960);  // the same size: nothing to tell
    Step();
    EXPECT_FALSE(input.windowEvents().sizeChanged);
    window.Resize(540, 1170);
    Step();
    EXPECT_TRUE(input.windowEvents().sizeChanged);
    EXPECT_EQ(window.Height(), 1170);
    Step();
    EXPECT_FALSE(input.windowEvents().sizeChanged);
}
