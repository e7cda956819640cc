#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/LineBreaker.h"
#include "platform/sdl/text/TextMarkup.h"

using namespace platform::sdl;

namespace {

// Every element 10 wide, so widths read as character counts × 10.
std::vector<BreakItem> Items(const std::string& utf8) {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    std::vector<BreakItem> items;
    for (const TextElement& e : elements) {
        BreakItem item;
        item.newline = e.kind == TextElement::Kind::Newline;
        item.advance = item.newline ? 0 : 10;
        item.space = IsBreakingSpace(e.codepoint);
        item.cjk = IsCjkCodepoint(e.codepoint);
        item.noBreakBefore = IsNoBreakBefore(e.codepoint);
        item.noBreakAfter = IsNoBreakAfter(e.codepoint);
        items.push_back(item);
    }
    return items;
}

// The lines as text, "|" between them, so a case reads like what a player would see.
std::string Lines(const std::string& utf8, float width, bool wrap = true) {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    std::vector<TextLine> lines;
    BreakLines(Items(utf8), width, wrap, lines);
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l) {
            out += "|";
        }
        for (int i = lines[l].begin; i < lines[l].end; ++i) {
            char32_t c = elements[size_t(i)].codepoint;
            // Re-encode (the cases use at most three-byte characters).
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xE0 | (c >> 12));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
    }
    return out;
}

}  // namespace

TEST(LineBreaker, BreaksWhereAReaderExpects) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        const char* lines;
    } cases[] = {
        {"aaa bbb ccc", 75, true, "aaa bbb |ccc"},     // word wrap; the space trails the line
        {"aaa bbb ccc", 75, false, "aaa bbb ccc"},     // no wrap: one line
        {"aaa bbb", 70, true, "aaa bbb"},              // exactly full fits
        {"abcdefgh", 30, true, "abc|def|gh"},          // a word wider than the box is cut
        {"开始游戏皮肤", 25, true, "开始|游戏|皮肤"},  // CJK breaks between any characters
        {"开始游戏。", 45, true, "开始游|戏。"},       // closing punctuation never starts a line
        {"金币（领取", 35, true, "金币|（领取"},       // opening punctuation never ends a line
        {"Level 下一关", 85, true, "Level 下一|关"},   // a break before a CJK character
        {"a\nb", 100, false, "a|b"},                   // explicit newline, with or without wrap
        {"a\n", 100, true, "a|"},                      // a final newline opens an empty line
        {"a\r\nb\rc", 100, true, "a|b|c"},             // every newline convention
        {"", 100, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width, c.wrap), c.lines) << c.text << " in " << c.width;
    }
}

TEST(LineBreaker, LineWidthLeavesOutTrailingSpacesAndDropsKerningAtLineStart) {
    std::vector<BreakItem> items = Items("ab  cd");
    items[4].kernBefore = -3;  // pulls "c" towards the spaces; meaningless once "c" starts a line
    items[5].kernBefore = -2;
    std::vector<TextLine> lines;
    BreakLines(items, 45, true, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 20);
    EXPECT_EQ(lines[1].begin, 4);
    EXPECT_FLOAT_EQ(lines[1].width, 18);  // 10 + 10 - 2: the kerning inside the line stays

    BreakLines(items, 100, true, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].width, 55);  // 6 × 10 - 3 - 2
}
