/*
 * Checks how text is split into lines, how JSON is read into typed values and written back, and
 * how a replacement JSON helper takes over. The number cases look for the offending value or its
 * position in the exception text, so the wording of the messages is part of the contract. The
 * helper is shared by the whole process: the test that installs one has to put the default back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/Json.h"
#include "framework/core/Text.h"
#include "framework/data/SettingComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// Copies each line into a string, so the result does not depend on the views the reader hands out.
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
    // A line end closes a line and does not open another: two feeds give "a" and one empty line,
    // not two.
    EXPECT_EQ(Lines("a\n\n"), (V{"a", ""}));
    // Carriage return plus line feed counts as one end. Counted apart, this text would give three
    // empty lines between a and b instead of one.
    EXPECT_EQ(Lines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lines(""), V{});
    // The three leading bytes are the UTF-8 byte order mark, which is dropped so that the first
    // line begins with its own first character.
    EXPECT_EQ(Lines("\xEF\xBB\xBF#\thead\nrow"), (V{"#\thead", "row"}));
}

TEST(Json, ListsOfIntegersAreCompactTextAndBack) {
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{3, 5}), "[3,5]");
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(Utility::Json::ToObject<std::vector<int>>("[3, 5]"), (std::vector<int>{3, 5}));
    EXPECT_THROW(Utility::Json::ToObject<std::vector<int>>("[3,"), GameFrameworkException);
    EXPECT_THROW(Utility::Json::ToObject<std::vector<int>>("{\"a\":1}"), GameFrameworkException);
    std::vector<int> out{9};
    // The Try form returns false instead of throwing and leaves the target as it was, so a caller
    // can preset a default.
    EXPECT_FALSE(Utility::Json::TryToObject("nope", out));
    EXPECT_EQ(out, std::vector<int>{9});
}

// A number read into a type that cannot hold it is an error the caller sees, never a cast.
TEST(Json, NumbersThatDoNotFitTheirTypeAreRefused) {
    namespace J = Utility::Json;
    // A read that returns normally is recorded as a failure. One that throws must carry the given
    // text, which ties the error to the right element and not just to the right type.
    auto refused = [](auto read, const char* where) {
        try {
            read();
            ADD_FAILURE() << "read " << where;
        } catch (const GameFrameworkException& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    };
    // 3e9 is parsed as a floating-point number, so the message shows it as 3000000000.0. The same
    // value written as an integer, two lines below, is shown without the fraction.
    refused([] { J::ToObject<std::vector<int>>("[3e9]"); }, "3000000000.0 at [0] is out of range");
    refused([] { J::ToObject<std::vector<int>>("[1, 9E9]"); }, "at [1] is out of range");
    refused([] { J::ToObject<std::vector<int>>("[3000000000]"); }, "3000000000 at [0]");
    refused([] { J::ToObject<std::vector<int>>("[-2147483649]"); }, "-2147483649 at [0]");
    refused([] { J::ToObject<int>("2147483648.0"); }, "2147483648.0 is out of range");
    refused([] { J::ToObject<unsigned>("-1"); }, "-1 is out of range");
    // This is 2^63, one more than int64_t holds. The parser keeps it as an unsigned integer, so a
    // plain cast would turn it negative.
    refused([] { J::ToObject<int64_t>("9223372036854775808"); }, "9223372036854775808");
    refused([] { J::ToObject<int64_t>("9.3e18"); }, "is out of range");
    refused([] { J::ToObject<float>("1e300"); }, "is out of range");
    // The position is built up through the nesting: item 1 of the outer list, then item 1 of the
    // inner one.
    refused([] { J::ToObject<std::vector<std::vector<int>>>("[[1], [2, 3e9]]"); }, "at [1][1]");
    refused([] { J::ToObject<std::map<std::string, int>>(R"({"a": 1, "b": -3e9})"); }, R"(at ["b"])");
    refused([] { J::ToObject<std::pair<int, int16_t>>("[1, 40000]"); }, "40000 at [1]");
    // A pair is read from the first two items of an array of any length.
    refused([] { J::ToObject<std::pair<int8_t, double>>("[8.9e25]"); }, "at [0] is out of range");
    refused([] { J::ToObject<std::pair<int, int16_t>>("[1, 40000, 2]"); }, "40000 at [1]");
    // A map whose keys are not strings is read from an array of pairs, so [0][0] is the key of the
    // first pair. The bad key is reported although the pair has no second item.
    refused([] { J::ToObject<std::map<int, int>>("[[3e9]]"); }, "at [0][0] is out of range");

    // What fits reads as before, a fraction towards zero included.
    EXPECT_EQ(J::ToObject<std::vector<int>>("[2147483647, -2147483648]"),
              (std::vector<int>{2147483647, -2147483648}));
    EXPECT_EQ(J::ToObject<int>("3.7"), 3);
    // Dropping the fraction gives -2147483648, the lowest int, so the value is accepted although
    // it lies below that limit before truncation.
    EXPECT_EQ(J::ToObject<int>("-2147483648.9"), -2147483648);
    EXPECT_EQ(J::ToObject<uint64_t>("18446744073709551615"), 18446744073709551615ull);
    EXPECT_EQ(J::ToObject<double>("1e300"), 1e300);
    std::vector<int> kept{9};
    EXPECT_FALSE(J::TryToObject("[3e9]", kept));
    EXPECT_EQ(kept, std::vector<int>{9});
}

// The game's helper replaces the framework's, and the settings store's objects go through it.
class SpacedJsonHelper final : public Utility::Json::IJsonHelper {
public:
    std::string ToJson(const nlohmann::json& value) override {
        ++calls;
        // One space of indent also puts each item on its own line, so the stored text shows which
        // helper wrote it.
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
        // The framework ends with this scope, so the call count checked afterwards covers its
        // teardown too.
        TestFramework fw;
        auto& settings = fw.Add<SettingComponent>();
        settings.SetDataFolder(folder.path());
        settings.SetObject("Setting.StarGroup", std::vector<int>{0, 1});
        EXPECT_EQ(settings.GetString("Setting.StarGroup"), "[\n 0,\n 1\n]");
        EXPECT_EQ(settings.GetObject<std::vector<int>>("Setting.StarGroup"), (std::vector<int>{0, 1}));
    }
    // One call wrote the object and one read it back. GetString returned the stored text without
    // going through the helper.
    EXPECT_EQ(helper->calls, 2);
    // Null brings back the built-in helper, as the compact text below shows. Left installed, the
    // spaced one would change the results of later tests in this process.
    Utility::Json::SetJsonHelper(nullptr);
    EXPECT_EQ(Utility::Json::ToJson(std::vector<int>{1}), "[1]");
}

}  // namespace
