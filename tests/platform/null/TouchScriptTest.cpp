#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "platform/null/NullWindowBackend.h"
#include "platform/null/TouchScript.h"

using namespace engine;
using platform::null::NullWindowBackend;
using platform::null::TouchScript;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(TouchScriptTest, RejectsMalformedLinesNamingTheLine) {
    const char* cases[] = {"x down 1 2",  "1 jump 1 2",        "1 down 1",    "1 down 1 2 3",
                           "-1 down 1 2", "f3 drag 0 0 1 1 1", "1 down nan 2"};
    for (const char* text : cases) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(std::string("# header\n") + text, kFrame, script, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// A drag makes an event a frame: a long drag, or a short one at a tiny frame time, would ask for
// more memory than there is. The script holds at most kMaxEvents, and says so on the line.
TEST(TouchScriptTest, RefusesMoreEventsThanAScriptHolds) {
    struct Case {
        std::string text;
        double frameSeconds;
        const char* line;
    };
    const Case cases[] = {
        {"0 drag 0 0 100 100 10000000", kFrame, "line 1"},
        {"0 drag 0 0 100 100 1", 1e-9, "line 1"},
        {"0 drag 0 0 1 1 999998\n1 down 1 1", 1.0, "line 2"},
        {"0 drag 0 0 1 1 999998\n1 drag 0 0 1 1 0", 1.0, "line 2"},
    };
    for (const Case& c : cases) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(c.text, c.frameSeconds, script, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
        EXPECT_NE(error.find("more touch events than a script may hold (1000000)"), std::string::npos)
            << error;
    }
    TouchScript full;  // exactly as many as it holds
    std::string error;
    EXPECT_TRUE(TouchScript::Parse("0 drag 0 0 1 1 999998", 1.0, full, error)) << error;
    EXPECT_EQ(full.events.size(), TouchScript::kMaxEvents);
}

// A folder would read as an empty script and a FIFO would hold the start.
TEST(TouchScriptTest, LoadRefusesAPathThatIsNotARegularFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "frimble-script-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    for (const std::filesystem::path& path : {folder, folder / "fifo"}) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(TouchScript::Load(path.string(), kFrame, script, error)) << path;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    TouchScript script;
    std::string error;
    EXPECT_FALSE(TouchScript::Load((folder / "missing").string(), kFrame, script, error));
    EXPECT_NE(error.find("can not open"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(TouchScriptTest, DragExpandsToDownMovesUp) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(TouchScript::Parse("0.5 drag 100 500 200 500 0.05  # three frames", kFrame, script, error))
        << error;
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.events.front().event.type, PointerEvent::Type::Down);
    EXPECT_EQ(script.events.back().event.type, PointerEvent::Type::Up);
    EXPECT_FLOAT_EQ(script.events[3].event.position.x, 200.0f);
}

// Runs a scripted drag and records touch 0 every frame.
std::vector<std::string> RunScript(const std::string& text) {
    NullWindowBackend window;
    TouchScript script;
    std::string error;
    EXPECT_TRUE(TouchScript::Parse(text, kFrame, script, error)) << error;
    window.SetScript(script);
    World world(&window);
    Input& input = world.Service<Input>();
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        window.AdvanceRealTime(kFrame);
        world.Step(static_cast<float>(kFrame));
        if (input.touchCount() == 0) {
            seen.push_back("-");
            continue;
        }
        const Touch& t = input.GetTouch(0);
        seen.push_back(std::to_string(static_cast<int>(t.phase)) + "@" +
                       std::to_string(static_cast<int>(t.position.x)) + "," +
                       std::to_string(static_cast<int>(t.position.y)) + "d" +
                       std::to_string(static_cast<int>(t.deltaPosition.x)));
    }
    return seen;
}

TEST(TouchScriptTest, ScriptedTouchesGiveTouchPhasesAndSameResultTwice) {
    const std::string text = "f2 down 100 960\nf4 move 130 960\nf6 up 130 960\nf8 down 10 10\nf8 up 10 10\n";
    auto first = RunScript(text);
    auto second = RunScript(text);
    EXPECT_EQ(first, second);
    // Frame 2 began at (100, 0) in touch space (origin bottom left); frame 3 stationary; frame 4
    // moved by 30; frame 6 ended; frame 7 none; a down and up in one frame: began, then ended.
    std::vector<std::string> expected = {"-",          "0@100,0d0", "2@100,0d0", "1@130,0d30",
                                         "2@130,0d0",  "3@130,0d0", "-",         "0@10,950d0",
                                         "3@10,950d0", "-",         "-",         "-"};
    EXPECT_EQ(first, expected);
}

}  // namespace
