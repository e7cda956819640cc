/*
 * Runs the local analytics services against real files in a temporary folder and reads the results
 * back as JSON, one object a line. The event log is tested alone first, for appending, rotation
 * and a blocked folder; the progress and mission services follow. Time for the remote values comes
 * from a variable the test moves by hand, so no test waits for a delay.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/analytics/JsonlEventLog.h"
#include "tests/sdk/TempFolder.h"

using namespace sdk;
using nlohmann::json;

namespace {

// A missing file gives an empty list. json::parse throws on a broken or half-written line, which
// fails the calling test.
std::vector<json> ReadLines(const std::filesystem::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

}  // namespace

TEST(JsonlEventLogTest, EachEventIsOneTimedLineOnDiskAtOnceAndLaterRunsAppend) {
    sdktest::TempFolder data("jsonl");
    {
        JsonlEventLog log(data.path(), "progress");
        log.Write({{"event", "design"}, {"name", "关卡开始"}});
        // On disk before the log is gone: nothing waits in a buffer.
        std::vector<json> lines = ReadLines(data.path() / "analytics" / "progress.jsonl");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["name"], "关卡开始");
        const std::string time = lines[0]["time"];
        EXPECT_EQ(time.size(), 24u);  // 2024-05-01T12:00:00.000Z
        EXPECT_EQ(time.back(), 'Z');
        // The count is in bytes, so the Chinese name counts by its UTF-8 length, not by its
        // characters.
        EXPECT_EQ(log.bytesWritten(), std::filesystem::file_size(log.path()));
    }
    // A second log on the same folder and name plays the part of a later run.
    JsonlEventLog again(data.path(), "progress");
    again.Write({{"event", "second"}});
    EXPECT_EQ(ReadLines(data.path() / "analytics" / "progress.jsonl").size(), 2u);
}

TEST(JsonlEventLogTest, PastItsSizeTheFileIsRotatedAndANewOneStarts) {
    sdktest::TempFolder data("jsonl-rotate");
    JsonlEventLog log(data.path(), "mission", 1000);
    // Each line takes over 60 bytes, so 40 of them pass the 1000-byte limit at least twice.
    for (int i = 0; i < 40; ++i)
        log.Write({{"event", "custom"}, {"index", i}});
    const auto current = data.path() / "analytics" / "mission.jsonl";
    const auto rotated = data.path() / "analytics" / "mission.1.jsonl";
    ASSERT_TRUE(std::filesystem::exists(rotated));
    // The line that crosses the limit still goes into the old file, which therefore ends above
    // 1000. The margin of 100 for the current file leaves room for one such line.
    EXPECT_GT(std::filesystem::file_size(rotated), 1000u);
    EXPECT_LE(std::filesystem::file_size(current), 1000u + 100u);
    // Nothing is lost across the last rotation: the newest lines are in order in the two files.
    std::vector<json> lines = ReadLines(rotated);
    for (const json& line : ReadLines(current))
        lines.push_back(line);
    EXPECT_EQ(lines.back()["index"], 39);
    // Compares neighbours instead of counting from 0, because the oldest lines may have gone with
    // an earlier rotation.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["index"].get<int>(), lines[i - 1]["index"].get<int>() + 1);
}

TEST(JsonlEventLogTest, AFolderThatCanNotBeWrittenWarnsOnceAndDropsTheEvents) {
    sdktest::TempFolder data("jsonl-blocked");
    // A plain file under the folder's name makes creating the folder fail even for a user whom
    // permissions would not stop.
    data.Write("analytics", "a file where the folder should be");
    // Has to exist before the log, so that a warning from the constructor is counted as well.
    engine::Log::Capture capture;
    JsonlEventLog log(data.path(), "social");
    log.Write({{"event", "one"}});
    log.Write({{"event", "two"}});
    int warnings = 0;
    for (const auto& [level, text] : capture.lines())
        warnings += level == engine::LogLevel::Warning && text.find("social.jsonl") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.bytesWritten(), 0u);
}

TEST(LocalProgressAnalyticsTest, RemoteValuesArriveAfterTheirDelayOrNever) {
    sdktest::TempFolder data("progress-remote");
    double now = 10;
    RemoteConfigFile file =
        RemoteConfigFile::Parse(R"({"readyAfterSeconds": 1, "values": {"End_test": "2"}})", "t");
    // The clock captures now by reference, so assigning to it moves time for the service.
    LocalProgressAnalytics progress(data.path(), file, [&] { return now; });
    EXPECT_FALSE(progress.IsRemoteConfigsReady());  // not before the service starts
    progress.Initialize();
    // Started at 10 with a delay of 1, the values are due at 11 exactly. Until then the caller's
    // default comes back, even for a key the file holds.
    now = 10.9;
    EXPECT_FALSE(progress.IsRemoteConfigsReady());
    EXPECT_EQ(progress.GetRemoteConfigsValueAsString("End_test", "1"), "1");
    now = 11;
    EXPECT_TRUE(progress.IsRemoteConfigsReady());
    EXPECT_EQ(progress.GetRemoteConfigsValueAsString("End_test", "1"), "2");
    EXPECT_EQ(progress.GetRemoteConfigsValueAsString("Missing", "d"), "d");

    // A default-made config never becomes ready, however far the clock runs.
    LocalProgressAnalytics offline(data.path(), RemoteConfigFile{}, [&] { return now; });
    offline.Initialize();
    now = 1e6;
    EXPECT_FALSE(offline.IsRemoteConfigsReady());
}

TEST(LocalMissionAnalyticsTest, WhatComesBeforeTheStartIsWrittenAfterItsStartLine) {
    sdktest::TempFolder data("mission");
    std::string device;
    {
        LocalMissionAnalytics mission(data.path());
        mission.MissionBegin("Level_0001");
        mission.CustomEvent("关卡开始", {{"Level", "00001"}});
        // Both events are held in memory until Start, which writes its own line first and then
        // these in their order.
        EXPECT_FALSE(std::filesystem::exists(mission.log().path()));
        mission.Start("APPKEY", "1.0 AB_2");
        device = mission.DeviceId();
        mission.SetAccount(device);
        mission.MissionFailed("Level_0001", "fell");
        std::vector<json> lines = ReadLines(mission.log().path());
        // Start, the two held events, the account and the failure, in that order.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0]["event"], "start");
        EXPECT_EQ(lines[0]["channel"], "1.0 AB_2");
        EXPECT_EQ(lines[1]["mission"], "Level_0001");
        EXPECT_EQ(lines[2]["parameters"]["Level"], "00001");
        EXPECT_EQ(lines[3]["id"], device);
        EXPECT_EQ(lines[4]["cause"], "fell");
    }
    EXPECT_EQ(device.size(), 32u);
    // A new object on the same folder must find the stored id instead of making another.
    EXPECT_EQ(LocalMissionAnalytics(data.path()).DeviceId(), device);  // kept across launches
}
