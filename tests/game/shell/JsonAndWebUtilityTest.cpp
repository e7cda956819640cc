/*
 * Checks the JSON helper for integer lists and the percent escaping used for web requests. JSON
 * calls go through a helper installed in the framework, and the settings store uses the same route
 * to keep a list as text. The escaping tests cover both directions, including input that is not a
 * valid escape.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Json.h"
#include "framework/data/SettingComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/data/GameJsonHelper.h"
#include "game/shell/data/WebUtility.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;
namespace Json = framework::Utility::Json;

namespace {

// The helper is installed for the whole process, so it is removed after each test to keep later
// tests from depending on it.
class GameJsonHelperTest : public ::testing::Test {
protected:
    void SetUp() override { Json::SetJsonHelper(std::make_shared<GameJsonHelper>()); }
    void TearDown() override { Json::SetJsonHelper(nullptr); }
};

}  // namespace

TEST_F(GameJsonHelperTest, ListsOfIntegersAreCompactArrays) {
    EXPECT_EQ(Json::ToJson(std::vector<int>{3, 5}), "[3,5]");
    EXPECT_EQ(Json::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(Json::ToJson(std::vector<int>{0}), "[0]");
    EXPECT_EQ(Json::ToObject<std::vector<int>>("[3, 5]"), (std::vector<int>{3, 5}));
    EXPECT_EQ(Json::ToObject<std::vector<int>>("[]"), std::vector<int>{});
    // Starts with a value so that a failed read that cleared or partly filled the list would show;
    // "[3," breaks off after a valid first number.
    std::vector<int> untouched{1};
    EXPECT_FALSE(Json::TryToObject("[3,", untouched));
    EXPECT_FALSE(Json::TryToObject("{\"a\":1}", untouched));
    EXPECT_EQ(untouched, std::vector<int>{1});
}

TEST_F(GameJsonHelperTest, ReadingIntoARunTimeTypeIsNotOffered) {
    GameJsonHelper helper;
    try {
        // Called on the helper directly. Returning normally reaches the FAIL below, and an
        // exception of another type would also fail the test.
        helper.ToObject(typeid(std::vector<int>), "[3,5]");
        FAIL() << "no error";
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }
}

TEST_F(GameJsonHelperTest, TheSettingsStoreKeepsListsAsTheirJsonText) {
    framework::testing::TestFramework fw;
    framework::testing::TempFolder folder;
    auto& setting = fw.Add<framework::SettingComponent>();
    setting.SetDataFolder(folder.path());
    setting.SetObject(Constant::Setting::StarGroup, std::vector<int>{3, 5});
    setting.SetObject(Constant::Setting::LevelStartCountDic, std::vector<int>{});
    // Reading the same key as a string shows the stored form: {3, 5} is kept as [3,5], without
    // spaces.
    EXPECT_EQ(setting.GetString(Constant::Setting::StarGroup), "[3,5]");
    EXPECT_EQ(setting.GetString(Constant::Setting::LevelStartCountDic), "[]");
    EXPECT_EQ(setting.GetObject<std::vector<int>>(Constant::Setting::StarGroup), (std::vector<int>{3, 5}));
}

TEST(WebUtilityTest, EscapesAllButTheUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},           {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},   {"a+b&c=d/e?f#g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g"},
        {"100%", "100%25"}, {"点击", "%E7%82%B9%E5%87%BB"},
    };
    // Escaping works on UTF-8 bytes, not characters: each of the two Chinese characters takes
    // three bytes and becomes three escapes. A space becomes %20 and not a plus sign.
    for (const Case& c : cases) {
        EXPECT_EQ(WebUtility::EscapeString(c.text), c.escaped) << c.text;
        EXPECT_EQ(WebUtility::UnescapeString(c.escaped), c.text) << c.escaped;
    }
}

TEST(WebUtilityTest, UnescapingKeepsWhatIsNoEscape) {
    // Lower-case hex digits are accepted here, although escaping writes upper-case ones.
    EXPECT_EQ(WebUtility::UnescapeString("%e7%82%b9"), "点");
    EXPECT_EQ(WebUtility::UnescapeString("a+b"), "a+b");
    EXPECT_EQ(WebUtility::UnescapeString("100%"), "100%");
    EXPECT_EQ(WebUtility::UnescapeString("%2"), "%2");
    // An invalid escape is copied as it stands and reading goes on after it, so %41 still becomes
    // A.
    EXPECT_EQ(WebUtility::UnescapeString("%zz%41"), "%zzA");

    // Covers all 256 byte values, among them zero, the percent sign and bytes that are not valid
    // UTF-8 on their own.
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    EXPECT_EQ(WebUtility::UnescapeString(WebUtility::EscapeString(everyByte)), everyByte);
}
