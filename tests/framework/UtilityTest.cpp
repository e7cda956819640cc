#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/Json.h"
#include "framework/core/Text.h"
#include "framework/data/SettingComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    Utility::Text::LineReader reader(text);
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(Text, LinesEndAtLineFeedCarriageReturnOrBoth) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("a\nb\r\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines("a\n"), (V{"a"}));
    EXPECT_EQ(Lines("a\n\n"), (V{"a", ""}));
    EXPECT_EQ(Lines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("\xEF\xBB\xBF#\thead\nrow"), (V{"#\thead", "row"}));
}

TEST(Json, ListsOfIntegersAreCompactTextAndBack) {
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{3, 5}), "[3,5]");
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(Utility::Json::ToObject<std::vector<int>>("[3, 5]"), (std::vector<int>{3, 5}));
    EXPECT_THROW(Utility::Json::ToObject<std::vector<int>>("[3,"), GameFrameworkException);
    EXPECT_THROW(Utility::Json::ToObject<std::vector<int>>("{\"a\":1}"), GameFrameworkException);
    std::vector<int> out{9};
    EXPECT_FALSE(Utility::Json::TryToObject("nope", out));
    EXPECT_EQ(out, std::vector<int>{9});
}

// The game's helper replaces the framework's, and the settings store's objects go through it.
class SpacedJsonHelper final : public Utility::Json::IJsonHelper {
public:
    std::string ToJson(const nlohmann::json& value) override {
        ++calls;
        return value.dump(1);
    }
    nlohmann::json ToObject(const std::string& json) override {
        ++calls;
        return nlohmann::json::parse(json);
    }
    int calls = 0;
};

TEST(Json, TheInstalledHelperServesTheFacadeAndTheSettings) {
    auto helper = std::make_shared<SpacedJsonHelper>();
    Utility::Json::SetJsonHelper(helper);
    TempFolder folder;
    {
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        settings.SetObject("Setting.StarGroup", std::vector<int>{0, 1});
        EXPECT_EQ(settings.GetString("Setting.StarGroup"), "[\n 0,\n 1\n]");
        EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.StarGroup"), (std::vector<int>{0, 1}));
    }
    EXPECT_EQ(helper->calls, 2);
    Utility::Json::SetJsonHelper(nullptr);
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{1}), "[1]");
}

}  // namespace
