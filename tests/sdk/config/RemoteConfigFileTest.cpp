/*
 * Loads remote-config.json from temporary folders and checks how three outcomes are told apart:
 * absent, sound and damaged. Absence is silent, while unreadable or invalid content is logged as a
 * warning; both leave present false and fall back to the defaults. Where the log matters, the
 * capture starts before Load, since the message is written during that call. The last case hands
 * its text straight to Parse and needs no folder.
 */
#include "sdk/config/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sdk/TempFolder.h"

using namespace sdk;

TEST(RemoteConfigFileTest, NoFileMeansNoRemoteValuesAndTheDefaultNetwork) {
    sdktest::TempFolder data("remote-config-none");
    engine::Log::Capture log;
    RemoteConfigFile config = RemoteConfigFile::Load(data.path());
    EXPECT_FALSE(config.present);
    EXPECT_FALSE(config.ready);
    EXPECT_TRUE(config.values.empty());
    EXPECT_EQ(config.adverts.loadSeconds, 0.5);
    EXPECT_EQ(config.adverts.loadFailRate, 0.0);
    EXPECT_EQ(config.adverts.advertSeconds, 2.0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "remote configuration"));
}

TEST(RemoteConfigFileTest, ASoundFileGivesItsValuesAsTextAndItsAdvertSettings) {
    sdktest::TempFolder data("remote-config-good");
    data.Write("remote-config.json", R"({
      // comments are allowed
      "readyAfterSeconds": 1.5,
      "values": {"End_test": "2", "Number": 3, "Flag": true},
      "adverts": {"loadSeconds": 0, "loadFailRate": 0.25, "displayFailRate": 1, "advertSeconds": 5,
                  "closeEarlyRate": 0.5, "initSeconds": 0.1}
    })");
    RemoteConfigFile config = RemoteConfigFile::Load(data.path());
    ASSERT_TRUE(config.present);
    // The text has no "ready" key, so the flag defaults to true; the 1.5 second delay is stored
    // beside it and does not hold it back.
    EXPECT_TRUE(config.ready);
    EXPECT_EQ(config.readyAfterSeconds, 1.5);
    EXPECT_EQ(config.values.at("End_test"), "2");
    EXPECT_EQ(config.values.at("Number"), "3");
    EXPECT_EQ(config.values.at("Flag"), "true");
    // An explicit 0 has to survive, because treating it as unset would bring back the default of
    // 0.5.
    EXPECT_EQ(config.adverts.loadSeconds, 0.0);
    EXPECT_EQ(config.adverts.loadFailRate, 0.25);
    EXPECT_EQ(config.adverts.displayFailRate, 1.0);
    EXPECT_EQ(config.adverts.advertSeconds, 5.0);
    EXPECT_EQ(config.adverts.closeEarlyRate, 0.5);
    EXPECT_EQ(config.adverts.initSeconds, 0.1);
}

// Damage is all or nothing. The last four texts hold a valid End_test beside one bad field, and
// values must still come back empty, so a half-valid file takes no partial effect.
TEST(RemoteConfigFileTest, ADamagedFileWarnsAndGivesEveryDefault) {
    const char* damaged[] = {
        "{\"values\": {\"End_test\": \"2\"",                                     // cut short
        "[1, 2]",                                                                // not an object
        "",                                                                      // empty
        R"({"values": ["End_test"]})",                                           // values not an object
        R"({"values": {"End_test": "2"}, "adverts": {"loadSeconds": "soon"}})",  // wrong kind
        R"({"values": {"End_test": "2"}, "adverts": {"loadFailRate": 1.5}})",    // out of range
        R"({"values": {"End_test": "2"}, "readyAfterSeconds": -1})",
        R"({"values": {"End_test": "2"}, "ready": "yes"})",
    };
    for (const char* text : damaged) {
        sdktest::TempFolder data("remote-config-damaged");
        data.Write("remote-config.json", text);
        // A new capture for each text keeps the warning of an earlier case from satisfying the
        // check below.
        engine::Log::Capture log;
        RemoteConfigFile config = RemoteConfigFile::Load(data.path());
        EXPECT_FALSE(config.present) << text;
        EXPECT_TRUE(config.values.empty()) << text;
        EXPECT_EQ(config.adverts.loadFailRate, 0.0) << text;
        EXPECT_EQ(config.adverts.loadSeconds, 0.5) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is damaged")) << text;
    }
}

TEST(RemoteConfigFileTest, AFolderInPlaceOfTheFileWarnsAndGivesTheDefaults) {
    sdktest::TempFolder data("remote-config-folder");
    // The path exists but cannot be read as a file, so it must not pass for the silent case of an
    // absent one.
    std::filesystem::create_directories(data.path() / "remote-config.json");
    engine::Log::Capture log;
    RemoteConfigFile config = RemoteConfigFile::Load(data.path());
    EXPECT_FALSE(config.present);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "remote configuration"));
}

TEST(RemoteConfigFileTest, ReadyFalseKeepsTheValuesFromEverArriving) {
    RemoteConfigFile config =
        RemoteConfigFile::Parse(R"({"ready": false, "values": {"End_test": "2"}})", "test");
    EXPECT_TRUE(config.present);
    EXPECT_FALSE(config.ready);
}
