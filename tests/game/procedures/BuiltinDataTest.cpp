// The build's own data: the build record read from JSON, the builtin data component reading the
// record and the default dictionary from their text assets (the shipped ones, and missing, empty
// and damaged ones from an overlay), and the update server's folder of each platform.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/procedures/update/BuildInfo.h"
#include "game/procedures/update/BuiltinDataComponent.h"
#include "game/procedures/update/ProcedureCheckVersion.h"
#include "game/shell/data/GameJsonHelper.h"
#include "game/ui/UpdateResourceForm.h"
#include "testing/engine/TempFolder.h"
#include "tests/game/procedures/GameFlowFixture.h"

namespace frimble {
namespace {

// The second record gives a single key, so the other fields are compared with those of a
// default-constructed `BuildInfo` and not with literals: changing a default does not break this
// test, while a parse that clears or invents a value does.
TEST(BuildInfoTest, ReadsEveryKeyAndKeepsTheDefaultOfAKeyLeftOut) {
    std::string error;
    std::optional<BuildInfo> info = BuildInfo::Parse(
        R"({"GameVersion": "2.3.4", "InternalGameVersion": 234, "CheckVersionUrl": "https://v.example/check",
            "WindowsAppUrl": "w", "MacOSAppUrl": "m", "IOSAppUrl": "i", "AndroidAppUrl": "a"})",
        error);
    // `info` is dereferenced below, so a refused record has to end the test here; the parser's
    // message says why.
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->GameVersion, "2.3.4");
    EXPECT_EQ(info->InternalGameVersion, 234);
    EXPECT_EQ(info->CheckVersionUrl, "https://v.example/check");
    EXPECT_EQ(info->WindowsAppUrl, "w");
    EXPECT_EQ(info->MacOSAppUrl, "m");
    EXPECT_EQ(info->IOSAppUrl, "i");
    EXPECT_EQ(info->AndroidAppUrl, "a");

    info = BuildInfo::Parse(R"({"AndroidAppUrl": "store://frimble"})", error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->GameVersion, BuildInfo{}.GameVersion);
    EXPECT_EQ(info->InternalGameVersion, BuildInfo{}.InternalGameVersion);
    EXPECT_EQ(info->AndroidAppUrl, "store://frimble");
    EXPECT_TRUE(info->IOSAppUrl.empty());
}

// A refusal has two halves, an empty optional and a message in `error`, and each text must give
// both.
TEST(BuildInfoTest, RefusesTextThatIsNoBuildRecord) {
    // The two large numbers sit outside the 32-bit range: 4294967296 is 2^32, which would wrap to
    // 0, and -2147483649 is one below the smallest value, which would wrap to 2147483647. A null
    // is refused as a wrong type and does not count as a key left out, and the last text breaks
    // off after its comma.
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"GameVersion": 1})",
        R"({"InternalGameVersion": "1"})",
        R"({"InternalGameVersion": 1.5})",
        R"({"InternalGameVersion": 4294967296})",
        R"({"InternalGameVersion": -2147483649})",
        R"({"IOSAppUrl": null})",
        R"({"GameVersion": "1.0.0",)",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message left by an earlier text cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(BuildInfo::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlatformPathTest, NamesTheFolderOfEachStorePlatformAndRefusesTheOthers) {
    EXPECT_EQ(ProcedureCheckVersion::GetPlatformPath(BuildPlatform::Windows), "Windows");
    EXPECT_EQ(ProcedureCheckVersion::GetPlatformPath(BuildPlatform::MacOS), "MacOS");
    EXPECT_EQ(ProcedureCheckVersion::GetPlatformPath(BuildPlatform::IOS), "IOS");
    EXPECT_EQ(ProcedureCheckVersion::GetPlatformPath(BuildPlatform::Android), "Android");
    for (BuildPlatform other : {BuildPlatform::Linux, BuildPlatform::Other}) {
        // Written as try and catch because the message is compared too. ADD_FAILURE is reached
        // only when nothing was thrown, and an exception of another type leaves the test body,
        // which GoogleTest reports as a failure.
        try {
            ProcedureCheckVersion::GetPlatformPath(other);
            ADD_FAILURE() << BuildPlatformName(other) << " has a folder";
        } catch (const NotSupportedException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Platform '" + std::string(BuildPlatformName(other)) + "' is not supported.");
        }
    }
}

TEST(PlatformPathTest, ThisDesktopBuildOnLinuxHasNoFolder) {
    // The message expected below names Linux, so on another platform the test stops here with a
    // clear reason.
    ASSERT_EQ(CurrentBuildPlatform(), BuildPlatform::Linux);
    ProcedureCheckVersion procedure;
    try {
        procedure.GetPlatformPath();
        ADD_FAILURE() << "the Linux build has a folder";
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Platform 'Linux' is not supported.");
    }
}

// Runs the game over an overlay folder that holds good, empty and damaged text assets. A test
// points one of the component's asset fields at such a file, starts the read through `Answer` and
// then looks at the logged lines and at the data kept.
class BuiltinDataTest : public flowtest::GameFlowTest {
protected:
    // The overlay's files are written before the game that reads them is started.
    void SetUp() override {
        overlay.Write("Assets/Test/Empty.txt", "");
        // The version is valid and only the number has the wrong type, so a parse that stored
        // fields as it went would leave 9.9.9 behind; the tests expect the earlier record to stay
        // whole.
        overlay.Write("Assets/Test/Damaged.txt",
                      R"({"GameVersion": "9.9.9", "InternalGameVersion": "nine"})");
        overlay.Write("Assets/Test/Build.txt", R"({"GameVersion": "3.1.0", "InternalGameVersion": 31,
                                                  "AndroidAppUrl": "store://frimble/android"})");
        overlay.Write("Assets/Test/Dictionary.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Builtin.Only" Value="From the build" />
  </Dictionary>
</Dictionaries>
)");
        overlay.Write("Assets/Test/Damaged.xml", "<Dictionaries><Dictionary Language=");
        // The old game must be gone before the new one is built. With the assignment alone,
        // `make_unique` would construct the second game while the first still lived, and both
        // would share the data folder and the static component registry.
        game.reset();
        game = std::make_unique<flowtest::GameProcess>(data.path(), overlay.path());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `game`
        // and `builtin` without checking them again.
        ASSERT_TRUE(game->ReachMenu());
        builtin = framework::FrameworkRegistry::GetComponent<BuiltinDataComponent>();
        ASSERT_NE(builtin, nullptr) << "the framework scene's entry object carries the builtin data";
    }
    // Runs `read` and gives the lines logged until its answer has come.
    template <class Read>
    std::vector<std::pair<engine::LogLevel, std::string>> Answer(Read read) {
        // The capture opens before the read, so it holds the lines logged during the call itself
        // as well as those of the three frames in which the answer comes.
        engine::Log::Capture log;
        read();
        game->Step(3);
        return log.lines();
    }
    // Level and whole text must both match: the same words at another level do not count.
    static bool Has(const std::vector<std::pair<engine::LogLevel, std::string>>& lines,
                    engine::LogLevel level, const std::string& text) {
        for (const auto& [l, line] : lines)
            if (l == level && line == text)
                return true;
        return false;
    }

    engine::fixture::TempFolder overlay{"frimble-builtin-"};
    // Not owned: the component lives in the game's world, and SetUp looks it up again for each
    // test.
    BuiltinDataComponent* builtin = nullptr;
};

TEST_F(BuiltinDataTest, TheSceneNamesTheShippedAssetsAndTheirTextReads) {
    EXPECT_EQ(builtin->UpdateResourceFormTemplate(), UpdateResourceForm::kTemplateAsset);
    auto lines = Answer([&] { builtin->InitBuildInfo(); });
    // Needs its own check, because a record that is not found is logged as Info and would slip
    // through the loop below, which objects only to Warning and above.
    EXPECT_FALSE(Has(lines, engine::LogLevel::Info, "Build info can not be found or empty."));
    for (const auto& [level, line] : lines)
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
    EXPECT_EQ(builtin->BuildInfo().GameVersion, "1.0.0");
    EXPECT_EQ(builtin->BuildInfo().InternalGameVersion, 1);
    EXPECT_TRUE(builtin->BuildInfo().CheckVersionUrl.empty());
    EXPECT_TRUE(builtin->BuildInfo().WindowsAppUrl.empty());
    EXPECT_TRUE(builtin->BuildInfo().AndroidAppUrl.empty());

    // Read as at a start with no dictionary yet (over the loaded one every key would be a duplicate).
    GameEntry::Localization.Get()->RemoveAllRawStrings();
    lines = Answer([&] { builtin->InitDefaultDictionary(); });
    EXPECT_FALSE(Has(lines, engine::LogLevel::Info, "Default dictionary can not be found or empty."));
    for (const auto& [level, line] : lines)
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
    // All raw strings were removed before the read, so this text can only have come from the
    // default dictionary.
    EXPECT_EQ(GameEntry::Localization.Get()->GetString("ForceUpdate.QuitButton"), "Quit");
}

TEST_F(BuiltinDataTest, AGoodBuildRecordReplacesTheRecordAndABadOneKeepsIt) {
    builtin->m_BuildInfoTextAsset = "Assets/Test/Build.txt";
    // The lines are not needed here; `Answer` is used for the frames it steps, without which the
    // record would not have been read yet.
    Answer([&] { builtin->InitBuildInfo(); });
    EXPECT_EQ(builtin->BuildInfo().GameVersion, "3.1.0");
    EXPECT_EQ(builtin->BuildInfo().InternalGameVersion, 31);
    EXPECT_EQ(builtin->BuildInfo().AndroidAppUrl, "store://frimble/android");

    struct Case {
        const char* asset;
        engine::LogLevel level;
        const char* line;
    };
    // An asset that cannot be found or has no text is an ordinary case, logged as Info; only text
    // that is there but does not parse is a Warning.
    const Case cases[] = {
        {"", engine::LogLevel::Info, "Build info can not be found or empty."},
        {"Assets/Test/Missing.txt", engine::LogLevel::Info, "Build info can not be found or empty."},
        {"Assets/Test/Empty.txt", engine::LogLevel::Info, "Build info can not be found or empty."},
        {"Assets/Test/Damaged.txt", engine::LogLevel::Warning, "Parse build info failure."},
    };
    for (const Case& c : cases) {
        builtin->m_BuildInfoTextAsset = c.asset;
        auto lines = Answer([&] { builtin->InitBuildInfo(); });
        EXPECT_TRUE(Has(lines, c.level, c.line)) << c.asset;
        // 3.1.0 differs from the shipped 1.0.0 and from the damaged file's 9.9.9, so this tells a
        // kept record from one reset or half overwritten.
        EXPECT_EQ(builtin->BuildInfo().GameVersion, "3.1.0") << c.asset << " changed the record";
        EXPECT_EQ(builtin->BuildInfo().InternalGameVersion, 31) << c.asset;
    }
}

TEST_F(BuiltinDataTest, TheDefaultDictionaryAddsItsTextsAndABadOneIsReported) {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    // The key must be unknown beforehand, or finding it after the read would prove nothing.
    ASSERT_FALSE(localization->HasRawString("Builtin.Only"));
    builtin->m_DefaultDictionaryTextAsset = "Assets/Test/Dictionary.xml";
    // The loaded texts are not removed first this time: the file's one key is new, so it joins
    // them without a duplicate and no warning is expected.
    auto lines = Answer([&] { builtin->InitDefaultDictionary(); });
    for (const auto& [level, line] : lines)
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
    EXPECT_EQ(localization->GetString("Builtin.Only"), "From the build");
    EXPECT_EQ(localization->GetString("ForceUpdate.QuitButton"), "Quit") << "the loaded texts stay";

    struct Case {
        const char* asset;
        engine::LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"", engine::LogLevel::Info, "Default dictionary can not be found or empty."},
        {"Assets/Test/Missing.xml", engine::LogLevel::Info, "Default dictionary can not be found or empty."},
        {"Assets/Test/Empty.txt", engine::LogLevel::Info, "Default dictionary can not be found or empty."},
        {"Assets/Test/Damaged.xml", engine::LogLevel::Warning, "Parse default dictionary failure."},
    };
    for (const Case& c : cases) {
        builtin->m_DefaultDictionaryTextAsset = c.asset;
        lines = Answer([&] { builtin->InitDefaultDictionary(); });
        EXPECT_TRUE(Has(lines, c.level, c.line)) << c.asset;
        // The text added by the good dictionary must outlast each failed read, so a failure may
        // not clear what is loaded.
        EXPECT_EQ(localization->GetString("Builtin.Only"), "From the build") << c.asset;
    }
}

TEST_F(BuiltinDataTest, AnAnswerArrivingAfterTheComponentIsGoneIsDropped) {
    builtin->m_BuildInfoTextAsset = "Assets/Test/Build.txt";
    // Called directly and not through `Answer`, whose frames would deliver the answer before the
    // component is destroyed.
    builtin->InitBuildInfo();
    game->world->Destroy(*builtin);
    // Opened after the destruction, so only lines logged by the late answer count. `builtin` is
    // not used from here on, and the registry is asked instead.
    engine::Log::Capture log;
    game->Step(3);
    EXPECT_FALSE(log.Contains("Build info")) << "nothing is read into a destroyed component";
    EXPECT_EQ(framework::FrameworkRegistry::GetComponent<BuiltinDataComponent>(), nullptr);
}

}  // namespace
}  // namespace frimble
