/*
 * Tests the text dictionary, the loading of dictionary files and the choice of language. Strings
 * are added by key and read back with numbered placeholders filled in. File loading goes through a
 * parser the game must install, and its outcome arrives as a success or failure event, so those
 * tests step the framework before checking. The language tests cover name parsing and the mapping
 * from locale variables, and the last one changes the process environment and restores it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/core/Text.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/localization/LocalizationComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// A placeholder {n} takes argument n, counted from 0, and may appear more than once: with 40 as
// argument 0, both {0} marks in Progress become 40.
TEST(LocalizationComponent, StringsFillTheirArgumentsAndAMissingKeyShowsAMarker) {
    TestFramework fw;
    auto& l10n = fw.Add<LocalizationComponent>();
    EXPECT_TRUE(l10n.AddRawString("Level", "LV.{0}"));
    EXPECT_TRUE(l10n.AddRawString("Progress", "{0}% of {1}, {0}%"));
    EXPECT_TRUE(l10n.AddRawString("Braces", "{name} {9}"));
    EXPECT_EQ(l10n.GetString("Level", 12), "LV.12");
    EXPECT_EQ(l10n.GetString("Progress", 40, "关卡"), "40% of 关卡, 40%");
    // With no arguments the text comes back as stored, placeholders included.
    EXPECT_EQ(l10n.GetString("Level"), "LV.{0}");
    // A name in braces is not a placeholder, and {9} has no matching argument, so both stay
    // visible in the result.
    EXPECT_EQ(l10n.GetString("Braces", 1), "{name} {9}");
    EXPECT_EQ(l10n.GetString("Shop.Title"), "<NoKey>Shop.Title");
    // Arguments make no difference to a missing key: the marker and the key are returned either
    // way.
    EXPECT_EQ(l10n.GetString("Shop.Title", 3), "<NoKey>Shop.Title");
    EXPECT_EQ(l10n.GetRawString("Shop.Title"), "<NoKey>Shop.Title");

    EXPECT_FALSE(l10n.AddRawString("Level", "other"));  // duplicate
    EXPECT_FALSE(l10n.AddRawString("", "empty key"));
    // The refused duplicate must not overwrite the first text.
    EXPECT_EQ(l10n.GetString("Level", 1), "LV.1");
    EXPECT_TRUE(l10n.HasRawString("Level"));
    EXPECT_TRUE(l10n.RemoveRawString("Level"));
    EXPECT_FALSE(l10n.HasRawString("Level"));
    // Three strings were accepted and Level was removed, which leaves two; the refused ones never
    // counted.
    EXPECT_EQ(l10n.DictionaryCount(), 2u);
}

// Reads "key=value" lines; a refused pair fails the parse, as the game's parser does.
class LineHelper final : public ILocalizationHelper {
public:
    // Splits at the first equals sign, so a value may contain more of them. "Coin={0} coins" gives
    // the key Coin and the text "{0} coins". It stops at the first line that has no equals sign or
    // is refused, and the pairs before that line have already been added.
    bool ParseData(LocalizationComponent& l10n, const std::string& text, const ObjectRef& userData) override {
        lastUserData = userData;
        Utility::Text::LineReader lines(text);
        std::string_view line;
        while (lines.Next(line)) {
            size_t eq = line.find('=');
            if (eq == std::string_view::npos ||
                !l10n.AddRawString(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))))
                return false;
        }
        return true;
    }
    ObjectRef lastUserData;
};

TEST(LocalizationComponent, DictionariesAreReadThroughTheInstalledHelper) {
    TempFolder assets;
    const std::string good = "Assets/GameMain/Localization/English/Dictionaries/Default.xml";
    const std::string bad = "Assets/GameMain/Localization/English/Dictionaries/Bad.xml";
    assets.Write(good, "Menu.Start=Tap to start\nCoin={0} coins");
    // The second line repeats a key from the good file, so this file fails only if the good one
    // has been read first.
    assets.Write(bad, "Other=1\nMenu.Start=again");
    TestFramework fw;
    // The asset paths are relative, and the loader resolves them against this scratch folder.
    fw.base.fileLoader().SetRoot(assets.path());
    auto& l10n = fw.Add<LocalizationComponent>();
    std::vector<std::string> results;
    // Both handlers write to one list, so the order of the results is checked as well as their
    // content.
    fw.events.Subscribe(LoadDictionarySuccessEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        results.push_back("ok " + static_cast<const LoadDictionarySuccessEventArgs&>(e).AssetName());
    });
    fw.events.Subscribe(LoadDictionaryFailureEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        results.push_back("failed " + static_cast<const LoadDictionaryFailureEventArgs&>(e).ErrorMessage());
    });

    // Without the game's parser the read fails, clearly.
    {
        engine::Log::Capture capture;
        l10n.ReadData(good);
        // The outcome is an event, and events are delivered only when the hub updates, so results
        // stays empty until the framework has stepped.
        fw.Step(2);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No dictionary parser is installed"));
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], "failed Can not parse dictionary data of asset '" + good + "'.");

    auto helper = std::make_shared<LineHelper>();
    l10n.SetLocalizationHelper(helper);
    int requester = 0;
    l10n.ReadData(good, ObjectRef(&requester));
    l10n.ReadData(bad);
    fw.Step(2);
    // One failure from the read without a parser plus two new outcomes. This is an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1], "ok " + good);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(results[2].rfind("failed", 0), 0u);
    EXPECT_EQ(l10n.GetString("Coin", 5), "5 coins");
    // The failed file did not replace the text loaded from the good one.
    EXPECT_EQ(l10n.GetString("Menu.Start"), "Tap to start");
}

TEST(Language, NamesAndTheEnumMapBothWays) {
    // Assumes that the values run without gaps from 0 and that Vietnamese is the last; a language
    // added after it would not be tested.
    for (int i = 0; i <= static_cast<int>(Language::Vietnamese); ++i) {
        auto language = static_cast<Language>(i);
        Language parsed = Language::English;
        ASSERT_TRUE(TryParseLanguage(LanguageName(language), parsed)) << i;
        EXPECT_EQ(parsed, language);
    }
    EXPECT_EQ(LanguageName(Language::ChineseSimplified), "ChineseSimplified");
    // A failed parse must leave the output alone. The second attempt differs from a valid name
    // only in its first letter, so matching is case-sensitive.
    Language untouched = Language::Korean;
    EXPECT_FALSE(TryParseLanguage("Klingon", untouched));
    EXPECT_FALSE(TryParseLanguage("english", untouched));
    EXPECT_EQ(untouched, Language::Korean);
}

// Each row gives the three variables and the language expected from them. For Chinese the region
// or script decides: CN and SG give Simplified, TW, HK and Hant give Traditional, and a bare zh
// gives Simplified. Neutral locales such as C and POSIX, unknown codes and no locale at all give
// Unspecified.
TEST(Language, TheDeviceLanguageComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::ChineseSimplified},
        {nullptr, nullptr, "zh_SG", Language::ChineseSimplified},
        {nullptr, nullptr, "zh_TW.UTF-8", Language::ChineseTraditional},
        {nullptr, nullptr, "zh_HK", Language::ChineseTraditional},
        {nullptr, nullptr, "zh-Hant", Language::ChineseTraditional},
        {nullptr, nullptr, "zh", Language::ChineseSimplified},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "en", Language::English},
        {nullptr, nullptr, "fr_FR.UTF-8", Language::French},
        {nullptr, nullptr, "ko_KR.UTF-8", Language::Korean},
        {nullptr, nullptr, "ja_JP", Language::Japanese},
        {nullptr, nullptr, "pt_BR", Language::PortugueseBrazil},
        {nullptr, nullptr, "pt_PT", Language::PortuguesePortugal},
        {nullptr, nullptr, "sr_RS@latin", Language::SerbianLatin},
        {nullptr, nullptr, "C.UTF-8", Language::Unspecified},
        {nullptr, nullptr, "POSIX", Language::Unspecified},
        {nullptr, nullptr, "xx_YY", Language::Unspecified},
        {nullptr, nullptr, nullptr, Language::Unspecified},
        {"zh_CN.UTF-8", "en_US", "fr_FR", Language::ChineseSimplified},  // LC_ALL wins
        {"", "ko_KR", "fr_FR", Language::Korean},                        // then LC_MESSAGES
        {nullptr, "", "de_DE", Language::German},                        // then LANG
    };
    // Prints a dash for an unset variable, because a null char pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");

    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer that getenv returned. From here on
    // saved serves only to tell whether the variable was set.
    std::string keep = saved ? saved : "";
    // LC_ALL outranks the other two variables, so the result does not depend on the locale of the
    // machine running the tests.
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(SystemLanguage(), Language::ChineseTraditional);
    {
        // Created after the variable is set, so that the new component picks its starting language
        // from it.
        TestFramework fw;
        EXPECT_EQ(fw.Add<LocalizationComponent>().GetLanguage(), Language::ChineseTraditional);
    }
    // Restores the environment for later tests in this process. The checks above are EXPECTs, so a
    // failed one still reaches this point; an unset variable is removed again and not left empty.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
