#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/data/SettingComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

int CountCorruptCopies(const TempFolder& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            ++count;
    return count;
}

TEST(SettingComponent, EveryKindOfValueSurvivesASaveAndALoad) {
    TempFolder folder;
    {
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        settings.SetBool("Setting.MusicMuted", true);
        settings.SetInt("Setting.GameCoin", -12);
        settings.SetFloat("Setting.MusicVolume", 0.3f);
        settings.SetString("Setting.Language", "ChineseSimplified");
        settings.SetString("设置.名字", "冰淇淋 🍦");
        settings.SetObject("Setting.StarGroup", std::vector<int>{3, 5});
        settings.SetObject("Setting.LevelStartCountDic", std::vector<int>{});
        EXPECT_TRUE(settings.Save());
    }
    std::string text = folder.Read("settings.json");
    EXPECT_NE(text.find("\"[3,5]\""), std::string::npos) << text;
    EXPECT_NE(text.find("0.3"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.30000"), std::string::npos) << text;

    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted"));
    EXPECT_EQ(settings.GetInt("Setting.GameCoin"), -12);
    EXPECT_EQ(settings.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_EQ(settings.GetString("Setting.Language"), "ChineseSimplified");
    EXPECT_EQ(settings.GetString("设置.名字"), "冰淇淋 🍦");
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.StarGroup"), (std::vector<int>{3, 5}));
    EXPECT_EQ(settings.GetString("Setting.StarGroup"), "[3,5]");
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.LevelStartCountDic", {9}), std::vector<int>{});
    EXPECT_EQ(settings.Count(), 7u);

    // Missing keys give the defaults; so do values of another kind, with a warning.
    EXPECT_FALSE(settings.HasSetting("Setting.BestScore"));
    EXPECT_EQ(settings.GetInt("Setting.BestScore", 250), 250);
    EXPECT_TRUE(settings.GetBool("Setting.Vibration", true));
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.Missing", {0}), std::vector<int>{0});
    engine::Log::Capture capture;
    EXPECT_EQ(settings.GetInt("Setting.Language", 7), 7);
    EXPECT_FALSE(settings.GetBool("Setting.GameCoin", false));
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.Language", {1}), std::vector<int>{1});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is not a int"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no readable object"));

    EXPECT_TRUE(settings.RemoveSetting("Setting.GameCoin"));
    EXPECT_FALSE(settings.RemoveSetting("Setting.GameCoin"));
    EXPECT_FALSE(settings.HasSetting("Setting.GameCoin"));
}

TEST(SettingComponent, EachSaveKeepsThePreviousGoodFileAsTheBackup) {
    TempFolder folder;
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    settings.SetInt("Setting.GameCoin", 1);
    settings.Save();
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.bak"));
    settings.SetInt("Setting.GameCoin", 2);
    settings.Save();
    EXPECT_NE(folder.Read("settings.json.bak").find("\"Setting.GameCoin\": 1"), std::string::npos);
    EXPECT_NE(folder.Read("settings.json").find("\"Setting.GameCoin\": 2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

// A save interrupted by the death of the process (a child that exits at the given step) leaves a
// file that reads back whole: the old values before the rename, the new ones after it.
TEST(SettingComponent, AProcessDyingInTheMiddleOfASaveLosesNothing) {
    struct Case {
        SettingFile::SaveStage stage;
        int expected;
    };
    for (Case c : {Case{SettingFile::SaveStage::TempWritten, 1}, Case{SettingFile::SaveStage::BackupKept, 1},
                   Case{SettingFile::SaveStage::Replaced, 2}}) {
        TempFolder folder;
        {
            TestFramework fw;
            auto& settings = fw.Add<SettingComponent>();
            settings.SetDataFolder(folder.path());
            settings.SetInt("Setting.GameCoin", 1);
            settings.SetString("Setting.Language", "English");
            ASSERT_TRUE(settings.Save());
            settings.SetInt("Setting.GameCoin", 0);  // a second good save, so a backup exists
            ASSERT_TRUE(settings.Save());
            settings.SetInt("Setting.GameCoin", 1);
            ASSERT_TRUE(settings.Save());

            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                settings.SetInt("Setting.GameCoin", 2);
                settings.file().SetStageHookForTests([stage = c.stage](SettingFile::SaveStage at) {
                    if (at == stage)
                        _exit(0);
                });
                settings.Save();
                _exit(1);  // the hook did not fire
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
        // The file on disk parses as it stands, before any recovery.
        EXPECT_FALSE(nlohmann::json::parse(folder.Read("settings.json"), nullptr, false).is_discarded());

        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        engine::Log::Capture capture;
        EXPECT_EQ(settings.GetInt("Setting.GameCoin", -1), c.expected) << static_cast<int>(c.stage);
        EXPECT_EQ(settings.GetString("Setting.Language"), "English");
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
        EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
    }
}

TEST(SettingComponent, ADamagedFileIsMovedAsideAndTheLastGoodCopyUsed) {
    const char* damaged[] = {
        "{\"Setting.GameCoin\": 5, \"Setting.Lan",  // truncated
        "coins=5",                                  // not JSON
        "[1, 2]",                                   // not an object
        "",                                         // empty
        "\xff\xfe\x00{",                            // garbage
    };
    for (const char* text : damaged) {
        for (bool withBackup : {true, false}) {
            TempFolder folder;
            folder.Write("settings.json", text);
            if (withBackup)
                folder.Write("settings.json.bak",
                             R"({"Setting.GameCoin": 4, "Setting.Language": "English"})");
            TestFramework fw;
            auto& settings = fw.Add<SettingComponent>();
            settings.SetDataFolder(folder.path());
            engine::Log::Capture capture;
            EXPECT_EQ(settings.GetInt("Setting.GameCoin", -1), withBackup ? 4 : -1) << text;
            EXPECT_EQ(settings.Count(), withBackup ? 2u : 0u);
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "damaged")) << text;
            EXPECT_EQ(CountCorruptCopies(folder), 1) << text;
            EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));
            // The store goes on working and the next save writes a good file.
            settings.SetInt("Setting.GameCoin", 6);
            EXPECT_TRUE(settings.Save());
            EXPECT_TRUE(settings.Load());
            EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 6);
            if (withBackup) {  // the good copy stays the backup: a damaged file never becomes one
                EXPECT_NE(folder.Read("settings.json.bak").find("4"), std::string::npos);
            }
        }
    }
}

TEST(SettingComponent, ValuesOfAWrongKindAreDroppedOneByOneAndTheOtherKeysKept) {
    TempFolder folder;
    folder.Write("settings.json",
                 R"({"Setting.GameCoin": 5, "Setting.StarGroup": [0], "Setting.MusicVolume": null,
                     "Setting.Skin": {"id": 3}, "Setting.Language": "English"})");
    folder.Write("settings.json.bak", R"({"Setting.StarGroup": "[0,1]", "Setting.GameCoin": 1})");
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    engine::Log::Capture capture;
    EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 5);
    EXPECT_EQ(settings.GetString("Setting.Language"), "English");
    EXPECT_EQ(settings.GetString("Setting.StarGroup"), "[0,1]");  // its last good value
    EXPECT_FALSE(settings.HasSetting("Setting.MusicVolume"));
    EXPECT_FALSE(settings.HasSetting("Setting.Skin"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Setting.MusicVolume"));
    EXPECT_EQ(CountCorruptCopies(folder), 1);
    settings.Save();
    EXPECT_NE(folder.Read("settings.json.bak").find("[0,1]"), std::string::npos);
}

TEST(SettingComponent, AMissingFileWithABackupUsesTheBackup) {
    TempFolder folder;
    folder.Write("settings.json.bak", R"({"Setting.GameLevel": 7})");
    folder.Write("settings.json.tmp", R"({"Setting.GameLev)");
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    EXPECT_EQ(settings.GetInt("Setting.GameLevel"), 7);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

TEST(SettingComponent, TheDefaultDataFolderFollowsTheXdgRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(SettingComponent::DefaultDataFolder(), std::filesystem::path("/data/home/frimble"));
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(SettingComponent::DefaultDataFolder(),
                  std::filesystem::path(home) / ".local/share/frimble");
    }
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
