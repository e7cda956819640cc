/*
 * Checks how ParseText cuts a byte string into TextElements: UTF-8 characters, sprite tags and
 * bytes that do not decode. Each case parses into a fresh vector, then compares the number of
 * elements and their kind, codepoint or invalid flag, so a sequence split or merged wrongly shows
 * up as a wrong count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/TextMarkup.h"

using namespace platform::sdl;
using Kind = TextElement::Kind;

TEST(TextMarkup, DecodesUtf8AndSpriteTags) {
    std::vector<TextElement> e;
    ParseText("a\xC3\xA9\xE9\x87\x91\xF0\x9F\x98\x80<sprite=0> <sprite index=\"12\">", e);
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].codepoint, U'a');
    EXPECT_EQ(e[1].codepoint, 0xE9u);
    EXPECT_EQ(e[2].codepoint, 0x91D1u);
    EXPECT_EQ(e[3].codepoint, 0x1F600u);
    EXPECT_EQ(e[4].kind, Kind::Sprite);
    EXPECT_EQ(e[4].spriteIndex, 0);
    EXPECT_EQ(e[5].codepoint, U' ');
    EXPECT_EQ(e[6].kind, Kind::Sprite);
    EXPECT_EQ(e[6].spriteIndex, 12);
}

TEST(TextMarkup, UnknownTagsStayText) {
    for (const char* text : {"<b>", "<sprite=>", "<sprite=x>", "<sprite=1", "<sprite index=\"2>"}) {
        std::vector<TextElement> e;
        ParseText(text, e);
        // The texts are pure ASCII, so a refused tag gives one element a byte, "<" included:
        // "<sprite=1" gives nine.
        EXPECT_EQ(e.size(), std::string(text).size()) << text;
        for (const TextElement& x : e) {
            EXPECT_EQ(x.kind, Kind::Char) << text;
        }
    }
}

TEST(TextMarkup, MalformedUtf8BecomesOneReplacementPerBadSequence) {
    struct Case {
        std::string bytes;
        size_t count;
        size_t invalid;
    } cases[] = {
        {"\xFF", 1, 1},  // never valid
        {"\xC3", 1, 1},  // truncated at the end
        {"\xE9\x87"
         "a",
         2, 1},                      // truncated before an ASCII byte, which survives
        {"\xC0\xAF", 1, 1},          // overlong
        {"\xED\xA0\x80", 1, 1},      // a surrogate
        {"\xF4\x90\x80\x80", 1, 1},  // beyond U+10FFFF
        {"\x80\x80", 2, 2},          // stray continuation bytes
    };
    // count covers all elements, invalid only the replacements: E9 87 before "a" gives 2 and 1.
    // That literal is split because "a" is a hex digit and would join the \x87 escape.
    for (const Case& c : cases) {
        std::vector<TextElement> e;
        ParseText(c.bytes, e);
        size_t invalid = 0;
        for (const TextElement& x : e) {
            invalid += x.invalid ? 1 : 0;
            if (x.invalid) {
                EXPECT_EQ(x.codepoint, U'\uFFFD');
            }
        }
        EXPECT_EQ(e.size(), c.count) << testing::PrintToString(c.bytes);
        EXPECT_EQ(invalid, c.invalid) << testing::PrintToString(c.bytes);
    }
}
