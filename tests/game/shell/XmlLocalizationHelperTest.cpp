/*
 * Feeds dictionary XML to a LocalizationComponent that uses an XmlLocalizationHelper, and checks
 * which strings arrive and which input is refused. The language has to be set before ParseData,
 * because only the section of the current language is read. Strings stay in the component between
 * parses and a key it already holds is refused, so the tests empty it before they parse the same
 * keys again. Failure shows as a false result together with a warning in the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/data/XmlLocalizationHelper.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;
using engine::LogLevel;
using framework::Language;

namespace {

// The English section yields two strings, since its Comment element is skipped, and the Chinese
// one three. DictionaryCount() therefore already tells which section was read.
const char* kBothLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Menu.TapToStart" Value="Tap to Start" />
    <Comment Key="Ignored" Value="not a string" />
    <String Key="Settings.Title" Value="Settings" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Menu.TapToStart" Value="点击开始" />
    <String Key="Settings.Title" Value="设置" />
    <String Key="Only.Chinese" Value="仅中文" />
  </Dictionary>
</Dictionaries>
)";

class XmlLocalizationHelperTest : public ::testing::Test {
protected:
    XmlLocalizationHelperTest() {
        localization.SetLocalizationHelper(std::make_shared<XmlLocalizationHelper>());
    }

    framework::testing::TestFramework fw;
    framework::LocalizationComponent& localization = fw.Add<framework::LocalizationComponent>();
};

}  // namespace

TEST_F(XmlLocalizationHelperTest, OnlyTheCurrentLanguagesSectionIsRead) {
    localization.SetLanguage(Language::English);
    EXPECT_TRUE(localization.ParseData(kBothLanguages));
    EXPECT_EQ(localization.DictionaryCount(), 2u);
    EXPECT_EQ(localization.GetString("Menu.TapToStart"), "Tap to Start");
    EXPECT_FALSE(localization.HasRawString("Only.Chinese"));
    EXPECT_FALSE(localization.HasRawString("Ignored"));

    // The two sections share Menu.TapToStart and Settings.Title. Without this call the second
    // parse would be refused over keys left from the first.
    localization.RemoveAllRawStrings();
    localization.SetLanguage(Language::ChineseSimplified);
    EXPECT_TRUE(localization.ParseData(kBothLanguages));
    EXPECT_EQ(localization.DictionaryCount(), 3u);
    EXPECT_EQ(localization.GetString("Menu.TapToStart"), "点击开始");

    localization.RemoveAllRawStrings();
    localization.SetLanguage(Language::French);  // no section: nothing, and that is no fault
    EXPECT_TRUE(localization.ParseData(kBothLanguages));
    EXPECT_EQ(localization.DictionaryCount(), 0u);
}

TEST_F(XmlLocalizationHelperTest, ARefusedKeyStopsTheParse) {
    localization.SetLanguage(Language::English);
    struct Case {
        const char* xml;
        const char* key;
    };
    // In the first case A is stored, the second A is refused and the parse ends there, so B is not
    // reached. In the second case the empty key is refused although nothing else is stored.
    const Case cases[] = {
        {R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="1"/><String Key="A" Value="2"/>
            <String Key="B" Value="3"/></Dictionary></Dictionaries>)",
         "A"},
        {R"(<Dictionaries><Dictionary Language="English"><String Key="" Value="1"/></Dictionary></Dictionaries>)",
         ""},
    };
    for (const Case& c : cases) {
        localization.RemoveAllRawStrings();
        engine::Log::Capture log;
        EXPECT_FALSE(localization.ParseData(c.xml));
        // The warning quotes the key, so for the empty one it contains two quotes with nothing
        // between them.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Can not add raw string with key '") + c.key +
                                                        "' which may be invalid or duplicate."));
        // Bears on the first case, where B follows the refused key; the second case has no B at
        // all.
        EXPECT_FALSE(localization.HasRawString("B"));
    }
    // A key the manager already holds is refused the same way.
    localization.RemoveAllRawStrings();
    // Settings.Title is the second English string, so the parse gets past Menu.TapToStart before
    // it fails. The value already held must not be overwritten.
    localization.AddRawString("Settings.Title", "old");
    engine::Log::Capture log;
    EXPECT_FALSE(localization.ParseData(kBothLanguages));
    EXPECT_EQ(localization.GetString("Settings.Title"), "old");
}

TEST_F(XmlLocalizationHelperTest, AFaultyLayoutIsReportedAndFails) {
    localization.SetLanguage(Language::English);
    // In order: text that is not XML, empty text, a wrong root element, a section without a
    // language, a string without a value and one without a key. A missing attribute is a fault,
    // while a missing section for the current language is accepted, as the first test shows.
    const char* faulty[] = {
        "not xml at all <",
        "",
        "<Strings><Dictionary Language=\"English\"/></Strings>",
        "<Dictionaries><Dictionary><String Key=\"A\" Value=\"1\"/></Dictionary></Dictionaries>",
        "<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\"/></Dictionary></Dictionaries>",
        "<Dictionaries><Dictionary Language=\"English\"><String Value=\"1\"/></Dictionary></Dictionaries>",
    };
    for (const char* xml : faulty) {
        engine::Log::Capture log;
        EXPECT_FALSE(localization.ParseData(xml)) << xml;
        // Only the start of the warning is matched, so the wording of the exception is free to
        // differ from case to case.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not parse dictionary data with exception '")) << xml;
    }
}
