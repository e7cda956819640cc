/*
 * Checks when a log line is turned into text and how placeholders are filled. The minimum level
 * and the sinks are global state shared by the tests, so guard objects limit each change to a
 * scope. A probe argument counts its own formatting, which shows whether a dropped line cost
 * anything.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
namespace Log = engine::Log;

// Counts how often it was turned into text.
struct Probe {
    // Points to a counter outside the probe, so copies of a probe add to the same count.
    int* formatted;
};
std::ostream& operator<<(std::ostream& out, const Probe& probe) {
    ++*probe.formatted;
    return out << "probe";
}

// Puts the minimum level back whatever a test set.
struct MinimumLevel {
    explicit MinimumLevel(LogLevel level) { Log::SetMinimumLevel(level); }
    // Goes back to Info, whatever level was in force before, so guards do not nest.
    ~MinimumLevel() { Log::SetMinimumLevel(LogLevel::Info); }
};

TEST(LogTest, ALineNobodySeesIsNotFormattedAndASinkSeesEveryLevel) {
    MinimumLevel warnings(LogLevel::Warning);
    int formatted = 0;
    Log::Debug("{0}", Probe{&formatted});
    Log::Info("{0}", Probe{&formatted});
    EXPECT_EQ(formatted, 0);
    EXPECT_FALSE(Log::Enabled(LogLevel::Info));
    EXPECT_TRUE(Log::Enabled(LogLevel::Warning));
    {
        // A sink takes every level, below the minimum too, so those lines are formatted for it.
        Log::Capture capture;
        EXPECT_TRUE(Log::Enabled(LogLevel::Debug));
        Log::Debug("debug {0}", Probe{&formatted});
        EXPECT_EQ(formatted, 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Debug, "debug probe"));
    }
    EXPECT_FALSE(Log::Enabled(LogLevel::Debug));  // the sink is gone again
    Log::Debug("{0}", Probe{&formatted});
    // Still 1: the count from inside the capture's scope has not grown.
    EXPECT_EQ(formatted, 1);
}

TEST(LogTest, PlaceholdersFillFromTheArgumentsAndAnythingElseStaysAsWritten) {
    // The third argument is long enough to need heap storage in usual string implementations.
    const std::vector<std::string> args{"a", "bb", "a much longer argument than any short string holds"};
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} and {1}", "a and bb"},
        {"{1}{1}{0}", "bbbba"},
        {"{2}!", "a much longer argument than any short string holds!"},
        {"{3} is past the end", "{3} is past the end"},
        {"{x} {} {0", "{x} {} {0"},
        {"{0000} has four digits", "{0000} has four digits"},
        {"{000} has three", "a has three"},
        {"{{0}}", "{a}"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    // An index may have up to three digits, so {000} is argument 0 while {0000} stays text. In
    // {{0}} only the inner pair is a placeholder; doubled braces are no escape.
    for (const Case& c : cases)
        EXPECT_EQ(Log::FormatArgs(c.format, args), c.expected) << c.format;
    // Arguments of mixed types become text first; a bool is written as True with a capital.
    EXPECT_EQ(Log::Format("{0} {1} {2}", 7, true, std::string("text")), "7 True text");
    EXPECT_EQ(Log::Format("nothing to fill {0}"), "nothing to fill {0}");
}

}  // namespace
