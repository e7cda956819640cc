/*
 * Checks a settings store that keeps its values in a JSON file with a backup beside it, and that
 * has to cope with damaged files, interrupted saves and folders it must not change. Many of the
 * tests write settings.json or its backup by hand, point a new component at the folder and read a
 * value. The first read loads the file, so SetDataFolder, the log capture and StopSaving have to
 * come before it. Values, log lines and the folder's contents are compared afterwards. Cases that
 * need a process to die or give up rights run in a forked child, which reports by its exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/data/SettingComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// Names come in directory order, which is unspecified, so callers rely on the count or on there
// being a single copy.
std::vector<std::string> CorruptCopies(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

int CountCorruptCopies(const TempFolder& folder) {
    return static_cast<int>(CorruptCopies(folder).size());
}

TEST(SettingComponent, EveryKindOfValueSurvivesASaveAndALoad) {
    TempFolder folder;
    {
        // The inner scope ends this framework before the second one is made, so the values below
        // can come just from the file.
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
    // SetObject stores its value as a string holding JSON text, hence the quotes around the array.
    // GetString can therefore return the same text further down.
    EXPECT_NE(text.find("\"[3,5]\""), std::string::npos) << text;
    EXPECT_NE(text.find("0.3"), std::string::npos) << text;
    // 0.3f widened to a double prints as 0.30000001192092896, so finding 0.30000 would mean that
    // the widened number was written and not the short one.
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
    // The default {9} tells a stored empty list from a missing key, which would give the default
    // back.
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.LevelStartCountDic", {9}), std::vector<int>{});
    EXPECT_EQ(settings.Count(), 7u);

    // Missing keys give the defaults; so do values of another kind, with a warning.
    EXPECT_FALSE(settings.HasSetting("Setting.BestScore"));
    EXPECT_EQ(settings.GetInt("Setting.BestScore", 250), 250);
    EXPECT_TRUE(settings.GetBool("Setting.Vibration", true));
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.Missing", {0}), std::vector<int>{0});
    engine::Log::Capture capture;
    // The key exists but holds text, so the caller's 7 comes back. In the same way the number -12
    // is not taken for a true bool on the next line.
    EXPECT_EQ(settings.GetInt("Setting.Language", 7), 7);
    EXPECT_FALSE(settings.GetBool("Setting.GameCoin", false));
    // The stored text is tried as JSON, and "ChineseSimplified" does not parse. That is logged as
    // an error, while a value of another kind gives a warning.
    EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.Language", {1}), std::vector<int>{1});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is not a int"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no readable object"));

    EXPECT_TRUE(settings.RemoveSetting("Setting.GameCoin"));
    // The key is already gone, so the second call has nothing to remove and says so.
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
    // The first save finds no earlier file that it could keep.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.bak"));
    settings.SetInt("Setting.GameCoin", 2);
    settings.Save();
    // The second save turned the file holding 1 into the backup and put 2 in its place. The
    // temporary file must be gone once the save is done.
    EXPECT_NE(folder.Read("settings.json.bak").find("\"Setting.GameCoin\": 1"), std::string::npos);
    EXPECT_NE(folder.Read("settings.json").find("\"Setting.GameCoin\": 2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

// A save interrupted by the death of the process (a child that exits at the given step) leaves a
// file that reads back whole: the old values before the rename, the new ones after it.
TEST(SettingComponent, AProcessDyingInTheMiddleOfASaveLosesNothing) {
    // The stage at which the child dies, and the coin value that must be read back afterwards.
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
            // After the next save the file holds 1 and the backup 0. If a load wrongly took that
            // older backup, it would give 0 and not the expected 1.
            settings.SetInt("Setting.GameCoin", 1);
            ASSERT_TRUE(settings.Save());

            // The child gets its own copy of the settings in memory, so the value 2 can reach the
            // parent's side just through the files.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                settings.SetInt("Setting.GameCoin", 2);
                settings.file().SetStageHookForTests([stage = c.stage](SettingFile::SaveStage at) {
                    // _exit skips destructors and buffered output, which comes close to a sudden
                    // death. Status 0 tells the parent that the wanted stage was reached.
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
        // The default -1 would mean that the value was lost, apart from the old 1 and the new 2.
        EXPECT_EQ(settings.GetInt("Setting.GameCoin", -1), c.expected) << static_cast<int>(c.stage);
        EXPECT_EQ(settings.GetString("Setting.Language"), "English");
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
        // A child that dies before the rename leaves its temporary file behind; loading has to
        // clear it away.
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
        // With a backup its two values are used; without one the store starts empty and the
        // caller's default comes back.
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
            // The damaged text now lives under the settings.json.corrupt- name counted above,
            // which leaves the normal name free for the next save.
            EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));
            // The store goes on working and the next save writes a good file.
            settings.SetInt("Setting.GameCoin", 6);
            EXPECT_TRUE(settings.Save());
            // Reads the file again, so the 6 below comes from disk and not from memory.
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
    // A list belongs in the file as a string, the way SetObject writes it, so the bare array is of
    // a wrong kind, as are the null and the nested object.
    folder.Write("settings.json",
                 R"({"Setting.GameCoin": 5, "Setting.StarGroup": [0], "Setting.MusicVolume": null,
                     "Setting.Skin": {"id": 3}, "Setting.Language": "English"})");
    folder.Write("settings.json.bak", R"({"Setting.StarGroup": "[0,1]", "Setting.GameCoin": 1})");
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    engine::Log::Capture capture;
    // The main file's good value wins over the backup's 1; the backup fills in just for values
    // that were dropped.
    EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 5);
    EXPECT_EQ(settings.GetString("Setting.Language"), "English");
    EXPECT_EQ(settings.GetString("Setting.StarGroup"), "[0,1]");  // its last good value
    // The backup has no value for this key or for Setting.Skin, so both are missing afterwards.
    EXPECT_FALSE(settings.HasSetting("Setting.MusicVolume"));
    EXPECT_FALSE(settings.HasSetting("Setting.Skin"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Setting.MusicVolume"));
    EXPECT_EQ(CountCorruptCopies(folder), 1);
    settings.Save();
    // The main file still held the bad array when the save began, so it must not replace the
    // backup that has the good list.
    EXPECT_NE(folder.Read("settings.json.bak").find("[0,1]"), std::string::npos);
}

// The JSON reader refuses a whole text for one number no double holds; it must cost only that value.
TEST(SettingComponent, ANumberOutOfRangeCostsOnlyItsOwnValue) {
    // The largest double is about 1.8e308. The third text is 1e400 written out, a 1 followed by
    // 400 zeros.
    const std::string tooLarge[] = {"1e400", "-1e400", "1" + std::string(400, '0'), "123.5e999"};
    for (const std::string& number : tooLarge) {
        for (bool withBackup : {true, false}) {
            TempFolder folder;
            // The key is written with an escape; a string and a tiny number that only look alike stay.
            std::string text = "{\"Setting.Game\\u0043oin\": " + number + ", \"Setting.StarGroup\": [" +
                               number + "], \"Setting.Language\": \"English " + number +
                               "\", \"Setting.MusicVolume\": 1e-400, \"Setting.GameLevel\": 3}";
            folder.Write("settings.json", text);
            if (withBackup)
                folder.Write("settings.json.bak", R"({"Setting.GameCoin": 4})");
            TestFramework fw;
            auto& settings = fw.Add<SettingComponent>();
            settings.SetDataFolder(folder.path());
            engine::Log::Capture capture;
            // The dropped number is replaced by the backup's 4 if there is one. The keys after it
            // in the text must still be read.
            EXPECT_EQ(settings.GetInt("Setting.GameCoin", -1), withBackup ? 4 : -1) << text;
            EXPECT_EQ(settings.GetInt("Setting.GameLevel"), 3) << text;
            EXPECT_EQ(settings.GetString("Setting.Language"), "English " + number);
            // 1e-400 is too small for a double and becomes 0, which is accepted. The default -1
            // would show that the value had been dropped.
            EXPECT_EQ(settings.GetFloat("Setting.MusicVolume", -1.0f), 0.0f);
            EXPECT_FALSE(settings.HasSetting("Setting.StarGroup"));
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                         "Setting 'Setting.GameCoin' holds a number out of range"))
                << text;
            EXPECT_FALSE(capture.Contains("is damaged")) << text;
            // As with a value of a wrong kind: a copy is kept, the file stays for the next save.
            EXPECT_EQ(CountCorruptCopies(folder), 1);
            // Loading repairs the values in memory alone; the file keeps its text byte for byte
            // until the save below.
            EXPECT_EQ(folder.Read("settings.json"), text);
            EXPECT_TRUE(settings.Save());
            // This parse throws on a number out of range, so it also shows that the save wrote
            // none of them back.
            EXPECT_EQ(nlohmann::json::parse(folder.Read("settings.json")).value("Setting.GameLevel", 0), 3);
        }
    }
}

TEST(SettingComponent, AFileLargerThanAnyOfOursIsMovedAsideWholeAndTheBackupUsed) {
    TempFolder folder;
    // The padding alone is as long as the limit, so the text around it takes the file over. It is
    // valid JSON with a coin value of 5, so reading 4 shows that its content was not used.
    std::string text = "{\"Setting.GameCoin\": 5, \"Setting.Padding\": \"" +
                       std::string(SettingFile::kMaxFileBytes, 'x') + "\"}";
    folder.Write("settings.json", text);
    folder.Write("settings.json.bak", R"({"Setting.GameCoin": 4})");
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    engine::Log::Capture capture;
    EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 4);
    EXPECT_FALSE(settings.HasSetting("Setting.Padding"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "larger than 4 MiB"));
    std::vector<std::string> copies = CorruptCopies(folder);
    // Stops the test here if there is no copy, since front() on an empty vector is undefined.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(folder.Read(copies.front()) == text);  // whole, byte for byte (not printed: 4 MiB)
    settings.SetInt("Setting.GameCoin", 6);
    EXPECT_TRUE(settings.Save());
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 6);
}

// Every name in the folder with what it holds (a FIFO, a folder or a link by its kind).
std::map<std::string, std::string> Snapshot(const TempFolder& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        // Looks at the link itself. Following it would fail on the link that points to itself.
        auto kind = std::filesystem::symlink_status(entry.path()).type();
        // Contents are read for regular files alone, because opening a FIFO would wait for a
        // writer.
        entries[name] = kind == std::filesystem::file_type::regular
                            ? folder.Read(name)
                            : "kind " + std::to_string(static_cast<int>(kind));
    }
    return entries;
}

// Counts the lines that contain the text, whatever their level. A line that holds it twice counts
// once.
int CountLines(const engine::Log::Capture& capture, std::string_view text) {
    int count = 0;
    for (const auto& [level, line] : capture.lines())
        count += line.find(text) != std::string::npos;
    return count;
}

// A settings file that is there but can not be opened is no proof that there are no settings: it is
// reported and left as it is, the backup is used, and nothing is saved over it.
TEST(SettingComponent, AFileThatCanNotBeOpenedIsLeftAsItIsAndNothingIsSaved) {
    struct Case {
        const char* name;
        // Puts something in the folder under the name settings.json that can not be opened as a
        // file.
        std::function<void(const TempFolder&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [](const TempFolder& f) { mkfifo((f / "settings.json").c_str(), 0644); },
         "it is not a regular file"},
        {"folder", [](const TempFolder& f) { std::filesystem::create_directory(f / "settings.json"); },
         "it is not a regular file"},
        {"link loop",
         [](const TempFolder& f) { std::filesystem::create_symlink("settings.json", f / "settings.json"); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.make(folder);
        folder.Write("settings.json.bak", R"({"Setting.GameCoin": 4})");
        // Taken after the backup is written and before the store touches the folder, so it holds
        // the state that must still be there at the end.
        auto before = Snapshot(folder);
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        engine::Log::Capture capture;
        alarm(20);  // a FIFO opened for reading would wait for a writer for ever
        EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 4) << c.name;
        // Cancels the pending signal, which would otherwise end the test process during a later
        // test.
        alarm(0);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, std::string("can not be opened: ") + c.reason))
            << c.name;
        settings.SetInt("Setting.GameCoin", 6);
        // Save answers true although nothing is written; Saves() is what tells that saving is off.
        // Two calls are made to show that the message is logged once.
        EXPECT_TRUE(settings.Save());
        EXPECT_TRUE(settings.Save());
        EXPECT_FALSE(settings.file().Saves());
        EXPECT_EQ(CountLines(capture, "not saved in this run"), 1) << c.name;
        // Equal snapshots rule out a replaced file or backup as well as a new temporary or corrupt
        // copy.
        EXPECT_EQ(Snapshot(folder), before) << c.name;
    }
}

// No permission to read it: checked in a child process, as nobody when the tests run as root.
TEST(SettingComponent, AFileWithoutReadPermissionIsLeftAsItIsAndNothingIsSaved) {
    TempFolder folder;
    folder.Write("settings.json", R"({"Setting.GameCoin": 5})");
    folder.Write("settings.json.bak", R"({"Setting.GameCoin": 4})");
    // The folder and the backup are opened to everybody, so after the change of user the one
    // obstacle left is the mode of settings.json itself. Without this the backup could not be
    // reached either.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::permissions(folder / "settings.json", std::filesystem::perms::none);
    std::filesystem::permissions(folder / "settings.json.bak", std::filesystem::perms::all);
    auto before = Snapshot(folder);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root passes permission checks, so the rights have to be given up first. The group goes
        // before the user, because a process that is no longer root may not change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        engine::Log::Capture capture;
        bool backupUsed = settings.GetInt("Setting.GameCoin") == 4;
        bool reported = capture.Contains(engine::LogLevel::Error, "can not be opened: Permission denied");
        settings.SetInt("Setting.GameCoin", 6);
        bool saveAnswered = settings.Save() && !settings.file().Saves();
        // The first check that fails picks the status: 3 for the backup, 4 for the report, 5 for
        // the save, and 0 if all three hold. Leaving by _exit keeps the child from running
        // destructors it shares with the parent, such as the folder's.
        _exit(backupUsed ? reported ? saveAnswered ? 0 : 5 : 4 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: can not become nobody, 3: backup unused, 4: not reported, "
                                         "5: saved";
    EXPECT_EQ(Snapshot(folder), before);
}

// While another copy of the game owns the folder, the store reads but changes nothing there: not
// the other copy's save in progress, not a damaged file, not a file with a bad value.
TEST(SettingComponent, AStoreThatStoppedSavingLeavesTheFolderAsItIs) {
    // A good file, one cut off in the middle and one with a value of a wrong kind. With saving
    // allowed, the last two would lead to a corrupt copy in the folder.
    const char* mains[] = {R"({"Setting.GameCoin": 3})", R"({"Setting.GameCoin": 3, "Setting.Lan)",
                           R"({"Setting.GameCoin": 3, "Setting.Skin": [1]})"};
    for (const char* main : mains) {
        TempFolder folder;
        folder.Write("settings.json", main);
        // The 9 stands for the other copy's unfinished save. Reading it would show as a wrong
        // value and clearing it away as a changed snapshot.
        folder.Write("settings.json.tmp", R"({"Setting.GameCoin": 9})");
        // Holds the same 3 as the main files, so the expected value does not depend on which of
        // the two is used.
        folder.Write("settings.json.bak", R"({"Setting.GameCoin": 3})");
        auto before = Snapshot(folder);
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        engine::Log::Capture capture;
        // Has to come before the first read, because loading may otherwise clear the temporary
        // file or move a damaged one.
        settings.file().StopSaving("the data folder is in use by another copy of the game");
        EXPECT_EQ(settings.GetInt("Setting.GameCoin"), 3) << main;
        settings.SetInt("Setting.GameCoin", 6);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(Snapshot(folder), before) << main;
        EXPECT_EQ(CountLines(capture, "not saved in this run: the data folder is in use by another copy"), 1);
    }
}

TEST(SettingComponent, AMissingFileWithABackupUsesTheBackup) {
    TempFolder folder;
    folder.Write("settings.json.bak", R"({"Setting.GameLevel": 7})");
    // Cut off in the middle, as an interrupted save would leave it. It must not be taken for
    // settings, and loading removes it.
    folder.Write("settings.json.tmp", R"({"Setting.GameLev)");
    TestFramework fw;
    auto& settings = fw.Add<SettingComponent>();
    settings.SetDataFolder(folder.path());
    EXPECT_EQ(settings.GetInt("Setting.GameLevel"), 7);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

TEST(SettingComponent, TheDefaultDataFolderFollowsTheXdgRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may make the pointer from getenv invalid. The pointer itself is tested
    // further down just for null, to tell an unset variable from an empty one.
    std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(SettingComponent::DefaultDataFolder(), std::filesystem::path("/data/home/frimble"));
    // A relative path does not count, so the folder falls back to .local/share under the home
    // folder.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    // The fallback can be checked just where HOME is set and not empty.
    if (home && *home) {
        EXPECT_EQ(SettingComponent::DefaultDataFolder(),
                  std::filesystem::path(home) / ".local/share/frimble");
    }
    // Puts the variable back as it was, or removes it if it was not set, because the change would
    // reach later tests in the same process.
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
