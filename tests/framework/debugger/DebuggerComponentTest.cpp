/*
 * Drives the debugger component with windows and a drawing host that write each callback into one
 * shared log, then compares that log with the exact expected order. Registering a window
 * initializes it, the active flag and the selection decide which one is entered and left, and each
 * framework step updates the selected window while the debugger is active. Drawing needs a host
 * besides. The log is held by reference, so it has to outlive the component that owns the windows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "framework/debugger/DebuggerComponent.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

using CallLog = std::vector<std::string>;

// Puts its own name before each entry, so calls on several windows can be told apart in one log.
class RecordingWindow final : public IDebuggerWindow {
public:
    RecordingWindow(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}
    void Initialize(const std::vector<ObjectRef>& args) override {
        log_.push_back(name_ + ".Initialize(" + std::to_string(args.size()) + ")");
    }
    void Shutdown() override { log_.push_back(name_ + ".Shutdown"); }
    void OnEnter() override { log_.push_back(name_ + ".OnEnter"); }
    void OnLeave() override { log_.push_back(name_ + ".OnLeave"); }
    // The entry is written before the hook runs, so OnUpdate comes ahead of whatever the hook
    // causes. No member is touched after the hook, because it may unregister this very window.
    void OnUpdate(float, float) override {
        log_.push_back(name_ + ".OnUpdate");
        if (onUpdate)
            onUpdate();
    }
    void OnDraw() override { log_.push_back(name_ + ".OnDraw"); }
    std::function<void()> onUpdate;

private:
    std::string name_;
    CallLog& log_;
};

class RecordingHost final : public IDebuggerDrawHost {
public:
    explicit RecordingHost(CallLog& log) : log_(log) {}
    bool BeginDraw(const std::string& path) override {
        log_.push_back("Begin " + path);
        // Returning true lets the drawing go ahead, so OnDraw is expected between the Begin and
        // End entries.
        return true;
    }
    void EndDraw() override { log_.push_back("End"); }

private:
    CallLog& log_;
};

// Members are destroyed in reverse order of declaration: the framework goes first, while the log
// its windows write to still exists.
struct DebuggerTest : ::testing::Test {
    CallLog log;  // windows still log as the world goes
    TestFramework fw;
    DebuggerComponent& debugger = fw.Add<DebuggerComponent>();

    // The raw pointer is taken before ownership moves to the debugger. It is only for looking at
    // the window and is valid until that window is unregistered; a refused registration gives
    // null.
    RecordingWindow* Register(const std::string& path, std::vector<ObjectRef> args = {}) {
        auto window = std::make_unique<RecordingWindow>(path, log);
        RecordingWindow* raw = window.get();
        return debugger.RegisterDebuggerWindow(path, std::move(window), std::move(args)) ? raw : nullptr;
    }
    // Empties the log as it returns it, so each check sees only the calls made since the previous
    // one.
    CallLog Take() { return std::exchange(log, {}); }
};

TEST_F(DebuggerTest, TheActiveFlagEntersUpdatesAndLeavesTheSelectedWindow) {
    int language = 0;
    ASSERT_TRUE(Register("Console"));
    ASSERT_TRUE(Register("Other/Change Language", {&language, &language}));
    EXPECT_EQ(Take(), (CallLog{"Console.Initialize(0)", "Other/Change Language.Initialize(2)"}));
    // The first window registered becomes the selected one, even while the debugger is hidden.
    EXPECT_EQ(debugger.SelectedWindowPath(), "Console");
    EXPECT_FALSE(debugger.ActiveWindow());

    fw.Step(2);
    EXPECT_TRUE(Take().empty());  // hidden: nothing runs

    debugger.SetActiveWindow(true);
    EXPECT_TRUE(debugger.ActiveWindow());
    // Setting the flag to the value it already has does nothing, so only one OnEnter is logged.
    debugger.SetActiveWindow(true);
    EXPECT_EQ(Take(), CallLog{"Console.OnEnter"});
    fw.Step(2);
    // No drawing host: updated, never drawn.
    EXPECT_EQ(Take(), (CallLog{"Console.OnUpdate", "Console.OnUpdate"}));

    EXPECT_TRUE(debugger.SelectDebuggerWindow("Other/Change Language"));
    // "Other" is only the leading part of a window's path, not a window. The refused selection
    // leaves the current window entered, so it adds nothing to the log.
    EXPECT_FALSE(debugger.SelectDebuggerWindow("Other"));
    EXPECT_EQ(Take(), (CallLog{"Console.OnLeave", "Other/Change Language.OnEnter"}));

    debugger.SetActiveWindow(false);
    // The step after hiding shows that updates stop as well: OnLeave is the last entry.
    fw.Step();
    EXPECT_EQ(Take(), CallLog{"Other/Change Language.OnLeave"});
}

TEST_F(DebuggerTest, DrawsOnlyThroughAnAttachedHost) {
    Register("Console");
    Take();
    RecordingHost host(log);
    debugger.SetDrawHost(&host);
    fw.Step();
    // An attached host alone is not enough; while the debugger is inactive nothing is updated or
    // drawn.
    EXPECT_TRUE(Take().empty());
    debugger.SetActiveWindow(true);
    Take();
    fw.Step();
    EXPECT_EQ(Take(), (CallLog{"Console.OnUpdate", "Begin Console", "Console.OnDraw", "End"}));
    // The host is a local that is destroyed before the fixture's debugger, so it is detached while
    // it still exists. Updates go on without it.
    debugger.SetDrawHost(nullptr);
    fw.Step();
    EXPECT_EQ(Take(), CallLog{"Console.OnUpdate"});
}

TEST_F(DebuggerTest, RefusesBadPathsAndShutsWindowsDown) {
    Register("Information/System");
    // Besides empty path parts, three clashes are refused: a path that is already the parent of a
    // window, a path already taken, and a path that would put a window beneath another window.
    for (const char* bad : {"", "/Console", "Console/", "A//B", "Information", "Information/System",
                            "Information/System/Memory"})
        EXPECT_EQ(Register(bad), nullptr) << bad;
    EXPECT_FALSE(debugger.RegisterDebuggerWindow("Null", nullptr));
    EXPECT_TRUE(Register("Information/Memory"));
    EXPECT_EQ(debugger.GetDebuggerWindowPaths(),
              (std::vector<std::string>{"Information/System", "Information/Memory"}));
    Take();

    debugger.SetActiveWindow(true);
    EXPECT_TRUE(debugger.UnregisterDebuggerWindow("Information/System"));
    EXPECT_FALSE(debugger.UnregisterDebuggerWindow("Information/System"));
    // Removing the selected window while active leaves it, shuts it down and only then enters the
    // remaining one, so two windows are never entered at once.
    EXPECT_EQ(Take(), (CallLog{"Information/System.OnEnter", "Information/System.OnLeave",
                               "Information/System.Shutdown", "Information/Memory.OnEnter"}));
    EXPECT_EQ(debugger.SelectedWindowPath(), "Information/Memory");
    EXPECT_EQ(debugger.GetDebuggerWindow("Information/System"), nullptr);
}

// A window that asks for a restart shuts itself down from its own update: that must be safe.
TEST_F(DebuggerTest, AWindowMayUnregisterItselfFromItsUpdate) {
    RecordingWindow* window = Register("Other/Change Language");
    window->onUpdate = [this] { debugger.UnregisterDebuggerWindow("Other/Change Language"); };
    debugger.SetActiveWindow(true);
    // The first step runs the update that removes the window and the second finds nothing to run,
    // hence a single OnUpdate.
    fw.Step(2);
    EXPECT_EQ(Take(), (CallLog{"Other/Change Language.Initialize(0)", "Other/Change Language.OnEnter",
                               "Other/Change Language.OnUpdate", "Other/Change Language.OnLeave",
                               "Other/Change Language.Shutdown"}));
    EXPECT_EQ(debugger.DebuggerWindowCount(), 0u);
    EXPECT_EQ(debugger.SelectedWindowPath(), "");
}

TEST(Debugger, LeavesAndShutsDownEveryWindowWhenDestroyed) {
    // Declared outside the inner scope so that it can be read after the framework and its windows
    // are gone.
    CallLog log;
    {
        TestFramework fw;
        auto& debugger = fw.Add<DebuggerComponent>();
        debugger.RegisterDebuggerWindow("A", std::make_unique<RecordingWindow>("A", log));
        debugger.RegisterDebuggerWindow("B", std::make_unique<RecordingWindow>("B", log));
        debugger.SetActiveWindow(true);
        log.clear();
    }
    // Only A was selected and entered, so only A is left. Both are shut down, in the order they
    // were registered.
    EXPECT_EQ(log, (CallLog{"A.OnLeave", "A.Shutdown", "B.Shutdown"}));
}

}  // namespace
