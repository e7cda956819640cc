/*
 * Checks which numbers VersionList::Parse accepts by feeding it small JSON lists that differ in
 * version, length and hash. A refused list gives an empty result and an error text that names the
 * offending field.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/resource/VersionList.h"

using framework::VersionList;

namespace {

// The numbers are spliced in as raw text, so a case can hold values that no int could carry, such
// as 3e9 or 18446744073709551615.
std::string List(const std::string& version, const std::string& length, const std::string& hash) {
    return R"({"internalResourceVersion": )" + version +
           R"(, "resources": [{"name": "Assets/GameMain/Configs/DefaultConfig.txt", "length": )" + length +
           R"(, "hashCode": )" + hash + "}]}";
}

// Numbers that do not fit what they are read into are refused, never wrapped or truncated.
TEST(VersionList, NumbersOutsideTheirRangeAreRefused) {
    struct Case {
        std::string text;
        const char* error;  // "" when the list is read
    };
    // The version is a signed 32-bit number and the length must not be negative. The hash may be
    // written signed or unsigned, so -2147483648 and 4294967295 both pass while one step beyond
    // either fails. 1e400 overflows even a double, so the text as a whole is refused.
    const Case cases[] = {
        {List("3", "120", "-1"), ""},
        {List("3", "120", "4294967295"), ""},
        {List("-2147483648", "2147483647", "-2147483648"), ""},
        {List("2147483648", "120", "1"), "'internalResourceVersion'"},
        {List("3e9", "120", "1"), "'internalResourceVersion'"},
        {List("3", "120", "4294967296"), "no usable 'hashCode'"},
        {List("3", "120", "18446744073709551615"), "no usable 'hashCode'"},
        {List("3", "120", "-2147483649"), "no usable 'hashCode'"},
        {List("3", "2147483648", "1"), "no usable 'length'"},
        {List("3", "18446744073709551615", "1"), "no usable 'length'"},
        {List("3", "-1", "1"), "no usable 'length'"},
        {List("3", "120", "1e400"), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto list = VersionList::Parse(c.text, &error);
        if (!*c.error) {
            ASSERT_TRUE(list) << error;
            continue;
        }
        EXPECT_FALSE(list);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Here the values themselves are compared, since the loop above only shows that a list was
    // read.
    auto list = VersionList::Parse(List("-7", "2147483647", "4294967295"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->internalResourceVersion, -7);
    EXPECT_EQ(list->resources.at(0).length, 2147483647);
    EXPECT_EQ(list->resources.at(0).hashCode, 4294967295u);
}

}  // namespace
