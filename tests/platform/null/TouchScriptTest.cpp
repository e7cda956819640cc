#include <gtest/gtest.h>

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
