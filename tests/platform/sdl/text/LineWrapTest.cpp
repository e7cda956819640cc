#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/LineWrap.h"
#include "platform/sdl/text/TextMarkup.h"

using namespace platform::sdl;

namespace {

// Every element 10 wide, so widths read as character counts × 10.
std::vector<WrapItem> Items(const std::string& utf8) {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    std::vector<WrapItem> items;
    MarkBreakOpportunities(elements, items);
    for (WrapItem& item : items) {
        item.advance = item.newline ? 0 : 10;
    }
    return items;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The lines as text, "|" between them, so a case reads like what a player would see; a sprite
// shows as "@".
std::string Lines(const std::vector<WrapItem>& items, const std::string& utf8, float width,
                  bool wrap = true) {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    std::vector<TextLine> lines;
    WrapLines(items, width, wrap, lines);
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l) {
            out += "|";
        }
        for (int i = lines[l].begin; i < lines[l].end; ++i) {
            const TextElement& e = elements[size_t(i)];
            AppendUtf8(out, e.kind == TextElement::Kind::Sprite ? U'@' : e.codepoint);
        }
    }
    return out;
}

std::string Lines(const std::string& utf8, float width, bool wrap = true) {
    return Lines(Items(utf8), utf8, width, wrap);
}

}  // namespace

TEST(LineWrap, BreaksWhereAReaderExpects) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        const char* lines;
    } cases[] = {
        {"aaa bbb ccc", 75, true, "aaa bbb |ccc"},           // word wrap; the space trails the line
        {"aaa bbb ccc", 75, false, "aaa bbb ccc"},           // no wrap: one line
        {"aaa bbb", 70, true, "aaa bbb"},                    // exactly full fits
        {"abcdefgh", 30, true, "abc|def|gh"},                // a word wider than the box is cut
        {"开始游戏皮肤", 25, true, "开始|游戏|皮肤"},        // CJK breaks between any characters
        {"开始游戏。", 45, true, "开始游|戏。"},             // closing punctuation never starts a line
        {"金币（领取", 35, true, "金币|（领取"},             // opening punctuation never ends a line
        {"Level 下一关", 85, true, "Level 下一|关"},         // a break before a CJK character
        {"well-known", 60, true, "well-|known"},             // after a hyphen
        {"<sprite=0>1200 coins", 60, true, "@1200 |coins"},  // a sprite stays with its number
        {"LV.12 100% $12", 60, true, "LV.12 |100% |$12"},    // numbers keep their signs
        {"a\nb", 100, false, "a|b"},                         // explicit newline, with or without wrap
        {"a\n", 100, true, "a|"},                            // a final newline opens an empty line
        {"a\r\nb\rc", 100, true, "a|b|c"},                   // every newline convention
        {"a\u2028b", 100, true, "a|b"},                      // the line separator too
        {"", 100, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width, c.wrap), c.lines) << c.text << " in " << c.width;
    }
}

TEST(LineWrap, LineWidthLeavesOutTrailingSpaces) {
    const std::vector<WrapItem> items = Items("ab  cd");
    std::vector<TextLine> lines;
    WrapLines(items, 45, true, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 20);
    EXPECT_EQ(lines[1].begin, 4);
    EXPECT_FLOAT_EQ(lines[1].width, 20);

    WrapLines(items, 100, true, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].width, 60);
    EXPECT_FLOAT_EQ(LineWidth(items, 0, 4), 20);
}

// A cluster (a letter and its mark, a ligature) gives its width to its first element; the others add
// nothing and no break falls between them.
TEST(LineWrap, ACutInsideAWordKeepsClustersWhole) {
    std::vector<WrapItem> items = Items("abcd");
    items[1].advance = 0;  // "b" belongs to the cluster of "a"
    EXPECT_EQ(Lines(items, "abcd", 15), "ab|c|d");
    EXPECT_EQ(Lines(items, "abcd", 25), "abc|d");
}
