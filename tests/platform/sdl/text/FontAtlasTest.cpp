/*
 * Exercises FontAtlas from finding a font to placing textured quads. Most tests lay out a short
 * text through a shared atlas and compare the result with another layout, so they depend on
 * proportions rather than on one font's exact metrics. They cover widths, kerning, wrapping,
 * alignment, sprite tags and the pages that hold the rasterised glyphs. The atlas keeps its pages
 * and shaped runs between tests, so growth is measured against values read beforehand. The last
 * two tests cover the font search and creating an atlas from a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/sdl/text/FontLocator.h"
#include "platform/sdl/text/TextLayout.h"

using namespace platform::sdl;
using engine::Color;
using engine::Rect;
using engine::TextAlign;

namespace {

const char* const kChineseFixture = "开始游戏 皮肤 设置 金币 下一关 领取 解锁进度";
const char* const kEnglishFixture =
    "Start Game Skins Settings Coins Next Level Claim Unlock progress LV.12 100% $12";

// One atlas serves the whole suite, so a test may find glyphs that an earlier one already
// rasterised. Nothing here may assume a fresh atlas.
class FontAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Ownership moves to the raw static pointer, and TearDownTestSuite deletes it.
        shared_ = FontAtlas::Create(error).release();
        ASSERT_NE(shared_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    FontAtlas& font() { return *shared_; }

    // The default box is 10000 wide, so a short text breaks only at its newlines and its width is
    // its natural width.
    TextLayoutResult Lay(const std::string& text, float size = 32, Rect box = {0, 0, 10000, 200},
                         TextAlign align = TextAlign::UpperLeft, bool wrap = true) {
        return font().Layout(text, size, box, align, wrap, Color::White());
    }

    static FontAtlas* shared_;
};
FontAtlas* FontAtlasTest::shared_ = nullptr;

}  // namespace

TEST_F(FontAtlasTest, FindsASimplifiedChineseSystemFont) {
    EXPECT_FALSE(font().fontPath().empty());
    EXPECT_NE(font().familyName().find("SC"), std::string::npos) << font().familyName();
    EXPECT_EQ(font().CountMissingGlyphs(kChineseFixture), 0);
    EXPECT_EQ(font().CountMissingGlyphs(kEnglishFixture), 0);
}

TEST_F(FontAtlasTest, CountsWhatTheFontCannotShow) {
    EXPECT_EQ(font().CountMissingGlyphs("\xF4\x8F\xBF\xBD"), 1);               // U+10FFFD, private use
    EXPECT_EQ(font().CountMissingGlyphs("ok \xFF ok"), 1);                     // malformed UTF-8
    EXPECT_EQ(font().CountMissingGlyphs("<sprite=0> 10\n\t\xE3\x80\x80"), 0);  // tags, spaces, controls
    // The literal is split because a hex escape takes as many hex digits as follow: "\xBDB" would
    // be read as one escape, swallowing the B.
    TextLayoutResult r =
        Lay("A\xF4\x8F\xBF\xBD"
            "B");
    EXPECT_EQ(r.missingGlyphs, 1);
}

TEST_F(FontAtlasTest, WidthsAddUpAndScaleWithSize) {
    const float a = Lay("a").width;
    const float b = Lay("b").width;
    // Guards the sum below, which would also hold if both widths were zero.
    EXPECT_GT(a, 5);
    EXPECT_NEAR(Lay("ab").width, a + b, 0.5f);  // no kerning between these two
    const TextLayoutResult small = Lay(kEnglishFixture, 20);
    const TextLayoutResult large = Lay(kEnglishFixture, 40);
    EXPECT_NEAR(large.width / small.width, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(small.height, font().LineHeight(20));
    // A trailing space does not widen the line.
    EXPECT_FLOAT_EQ(Lay("ab  ").width, Lay("ab").width);
    // Ideographs are one em wide in this font.
    EXPECT_NEAR(Lay("开始").width, 64, 0.5f);
}

// Kerning shows as the difference between a pair laid out together and its letters laid out alone.
// Only the tightest pair has to pass, so the font need not kern all five.
TEST_F(FontAtlasTest, AppliesTheFontsKerning) {
    float tightest = 0;
    for (const char* pair : {"AV", "To", "Wa", "LT", "Yo"}) {
        const std::string s(pair);
        const float kerned = Lay(s).width;
        const float apart = Lay(s.substr(0, 1)).width + Lay(s.substr(1, 1)).width;
        tightest = std::min(tightest, kerned - apart);
    }
    EXPECT_LT(tightest, -1.0f) << "no Latin pair is kerned";
}

TEST_F(FontAtlasTest, WrapsLatinAtSpacesAndChineseAnywhere) {
    const float lineHeight = font().LineHeight(32);
    const TextLayoutResult english = Lay("Unlock the next skin now", 32, {0, 0, 200, 500});
    // Height is a whole number of line heights, so the quotient is the line count; rounding
    // absorbs float error.
    const int englishLines = int(std::lround(english.height / lineHeight));
    EXPECT_GE(englishLines, 2);
    EXPECT_LE(english.width, 200);
    // With wrapping off, the same text in the same narrow box stays on one line.
    EXPECT_EQ(Lay("Unlock the next skin now", 32, {0, 0, 200, 500}, TextAlign::UpperLeft, false).height,
              lineHeight);

    // 3.5 em: three ideographs a line. The spaces of the fixture are ordinary break points.
    const TextLayoutResult chinese = Lay("开始游戏皮肤设置", 32, {0, 0, 112, 500});
    // Eight ideographs break as 3 + 3 + 2, giving three lines, the widest of them 3 * 32 = 96.
    EXPECT_FLOAT_EQ(chinese.height, 3 * lineHeight);
    EXPECT_NEAR(chinese.width, 96, 0.5f);

    // The blank line between the two newlines takes up a full line height as well.
    EXPECT_FLOAT_EQ(Lay("one\ntwo\n\nfour").height, 4 * lineHeight);
}

// Lines are shaped as if the text stopped at their end: "AVAV…" has no break opportunity, so the
// wrap cuts inside it, and the "A" ending a line is not kerned against the "V" starting the next.
TEST_F(FontAtlasTest, ALineIsShapedOnItsOwn) {
    // The box is one unit wider than "AVA", so that exactly fits the first line; eight letters
    // then need at least three lines.
    const float width = Lay("AVA").width;
    const TextLayoutResult alone = Lay("AVA", 32, {0, 0, 1000, 100}, TextAlign::UpperRight);
    const TextLayoutResult cut = Lay("AVAVAVAV", 32, {0, 0, width + 1, 500}, TextAlign::UpperRight);
    EXPECT_GE(cut.height, 3 * font().LineHeight(32));
    ASSERT_EQ(alone.quads.size(), 3u);
    ASSERT_EQ(cut.quads.size(), 8u);
    // Right alignment places a line by its width: the first line sits where "AVA" alone does.
    for (size_t q = 0; q < 3; ++q) {
        // Each x is taken relative to the right edge of its own box, width + 1 and 1000, which
        // makes the two layouts comparable. A leftover kern against the following "V" would change
        // the line's width and shift these quads.
        EXPECT_NEAR(cut.quads[q].corners[0].x - (width + 1), alone.quads[q].corners[0].x - 1000, 0.01f);
    }
}

// A combining mark joins its letter's cluster: it adds no width and is never wrapped apart from it.
TEST_F(FontAtlasTest, MarksStayWithTheirLetter) {
    const std::string x = "x\xCC\x81";  // "x" and a combining acute, which has no precomposed form
    EXPECT_EQ(font().CountMissingGlyphs(x), 0);
    const TextLayoutResult one = Lay(x, 64);
    // The letter and the mark are drawn as separate quads, though they count as one cluster for
    // width and wrapping.
    EXPECT_EQ(one.quads.size(), 2u);
    EXPECT_NEAR(one.width, Lay("x", 64).width, 0.5f);

    // A box of 5 is narrower than a single letter, so each cluster gets a line of its own: three
    // lines, with two quads on each. Text too wide for the box is still drawn, not dropped.
    const TextLayoutResult narrow = Lay(x + x + x, 64, {0, 0, 5, 1000});
    EXPECT_FLOAT_EQ(narrow.height, 3 * font().LineHeight(64));
    EXPECT_EQ(narrow.quads.size(), 6u);
}

// Shaped runs are kept for the next layout: the same words in the same surroundings come back
// alike wherever they stand in the text.
TEST_F(FontAtlasTest, ARunShapedBeforeIsPlacedLikeANewOne) {
    const TextLayoutResult first = Lay("开始游戏皮肤设置 Level up");
    const TextLayoutResult again = Lay("开始游戏皮肤设置 Level up");
    const TextLayoutResult shorter = Lay("始游戏皮肤设置 Level up");  // the Latin run one element earlier
    // Eight ideographs, five letters of "Level" and two of "up"; the spaces draw nothing.
    ASSERT_EQ(first.quads.size(), 15u);
    ASSERT_EQ(again.quads.size(), first.quads.size());
    ASSERT_EQ(shorter.quads.size(), first.quads.size() - 1);
    EXPECT_NEAR(first.width - shorter.width, 32, 0.01f);
    for (size_t q = 0; q < first.quads.size(); ++q) {
        // Exact equality is intended here: the repeated layout has to give the same positions and
        // the same place in the atlas, not merely close ones.
        EXPECT_EQ(again.quads[q].corners[0].x, first.quads[q].corners[0].x);
        EXPECT_EQ(again.quads[q].uvs[0].x, first.quads[q].uvs[0].x);
    }
    // Quads from 8 on are the Latin run. Without the first ideograph the same letter sits one
    // index lower and one em, 32, further left.
    for (size_t q = 8; q < first.quads.size(); ++q) {
        EXPECT_NEAR(first.quads[q].corners[0].x - shorter.quads[q - 1].corners[0].x, 32, 0.01f);
    }
}

// Each alignment is checked against the upper-left layout: fx and fy are the fractions of the free
// space, 0, 0.5 or 1, by which the text should move.
TEST_F(FontAtlasTest, AlignmentMovesTheWholeBlockInsideTheBox) {
    const Rect box{100, 50, 600, 300};
    const std::string text = "Next Level\n下一关";
    const TextLayoutResult base = Lay(text, 32, box, TextAlign::UpperLeft);
    ASSERT_FALSE(base.quads.empty());
    const float freeX = box.width - base.width;
    const float freeY = box.height - base.height;
    struct Case {
        TextAlign align;
        float fx, fy;
    } cases[] = {
        {TextAlign::UpperCenter, 0.5f, 0}, {TextAlign::UpperRight, 1, 0},
        {TextAlign::MiddleLeft, 0, 0.5f},  {TextAlign::MiddleCenter, 0.5f, 0.5f},
        {TextAlign::MiddleRight, 1, 0.5f}, {TextAlign::LowerLeft, 0, 1},
        {TextAlign::LowerCenter, 0.5f, 1}, {TextAlign::LowerRight, 1, 1},
    };
    // The second line is narrower than the first, so centring and right alignment move it further.
    const float secondLineWidth = Lay("下一关").width;
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(text, 32, box, c.align);
        ASSERT_EQ(r.quads.size(), base.quads.size());
        for (size_t q = 0; q < r.quads.size(); ++q) {
            const bool secondLine = q >= 9;  // "NextLevel" draws nine quads
            const float lineSlack = secondLine ? base.width - secondLineWidth : 0;
            // The free space of the second line is the box width less its own width. Three
            // ideographs are about 96 wide, so in the 600 box that line moves about 504 when right
            // aligned and 252 when centred. The first line moves by freeX alone.
            const float dx = (freeX + lineSlack) * c.fx;
            // Vertically both lines move together, by the free height of the whole block.
            const float dy = freeY * c.fy;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(r.quads[q].corners[k].x, base.quads[q].corners[k].x + dx, 0.01f);
                EXPECT_NEAR(r.quads[q].corners[k].y, base.quads[q].corners[k].y + dy, 0.01f);
            }
        }
    }
    // Upper left starts at the box corner: the first glyph sits within its bearing of the left edge
    // and inside the first line box.
    EXPECT_NEAR(base.quads[0].corners[0].x, box.x, 4);
    EXPECT_GT(base.quads[0].corners[0].y, box.y);
    EXPECT_LT(base.quads[0].corners[2].y, box.y + font().LineHeight(32));
}

TEST_F(FontAtlasTest, SpriteTagBecomesALineHighSquare) {
    const float lineHeight = font().LineHeight(40);
    const TextLayoutResult r = font().Layout("<sprite=0> 300", 40, {10, 20, 400, 100}, TextAlign::UpperLeft,
                                             true, Color(1, 0, 0, 0.5f));
    // The sprite and the three digits; the space after the tag has no quad.
    ASSERT_EQ(r.quads.size(), 4u);
    const GlyphQuad& coin = r.quads[0];
    EXPECT_TRUE(coin.isSprite);
    EXPECT_EQ(coin.spriteIndex, 0);
    // A sprite belongs to no glyph page, so code that draws quads has to test isSprite before it
    // uses atlasPage as an index.
    EXPECT_EQ(coin.atlasPage, -1);
    EXPECT_FLOAT_EQ(coin.corners[0].x, 10);
    EXPECT_FLOAT_EQ(coin.corners[0].y, 20);
    EXPECT_FLOAT_EQ(coin.corners[2].x - coin.corners[0].x, lineHeight);
    EXPECT_FLOAT_EQ(coin.corners[2].y - coin.corners[0].y, lineHeight);
    EXPECT_EQ(coin.color, Color(1, 1, 1, 0.5f));  // the sprite keeps its colours, fades with the text
    for (size_t q = 1; q < r.quads.size(); ++q) {
        EXPECT_FALSE(r.quads[q].isSprite);
        EXPECT_EQ(r.quads[q].color, Color(1, 0, 0, 0.5f));
        // The digits start beyond the sprite's right edge, so the square takes up room in the
        // line.
        EXPECT_GT(r.quads[q].corners[0].x, coin.corners[1].x);
    }
    EXPECT_EQ(r.missingGlyphs, 0);
}

TEST_F(FontAtlasTest, GlyphQuadsPointAtTheirCoverageInThePages) {
    const TextLayoutResult r = Lay("金币 Coins", 48);
    // Two ideographs and five letters.
    ASSERT_EQ(r.quads.size(), 7u);
    for (const GlyphQuad& q : r.quads) {
        ASSERT_GE(q.atlasPage, 0);
        ASSERT_LT(q.atlasPage, font().pageCount());
        const engine::TextureData& page = font().page(q.atlasPage);
        // Texture coordinates are fractions of the page, so multiplying by the page size gives
        // back the glyph's texel rectangle. Corner 0 is its top left and corner 2 its bottom
        // right.
        const int x0 = int(std::lround(q.uvs[0].x * float(page.width)));
        const int y0 = int(std::lround(q.uvs[0].y * float(page.height)));
        const int x1 = int(std::lround(q.uvs[2].x * float(page.width)));
        const int y1 = int(std::lround(q.uvs[2].y * float(page.height)));
        EXPECT_NEAR(float(x1 - x0), q.corners[1].x - q.corners[0].x, 0.01f);  // drawn at raster size
        int covered = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes a texel, with coverage in the last. The red byte is 255 even where
                // the glyph is transparent, so the texture can be tinted and filtered without dark
                // edges.
                const uint8_t* p = &page.rgba[(size_t(y) * page.width + x) * 4];
                EXPECT_EQ(p[0], 255);
                covered += p[3] > 128 ? 1 : 0;
            }
        }
        // At least one texel must be more than half covered; a rectangle pointing at an empty part
        // of the page would have none.
        EXPECT_GT(covered, 0);
    }
}

TEST_F(FontAtlasTest, PagesGrowOnDemandAndCacheWhatTheyHold) {
    std::string many;
    // Writes the three-byte UTF-8 form, which fits these code points: U+4E00 becomes E4 B8 80.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) {  // 120 distinct ideographs
        many += char(0xE0 | (c >> 12));
        many += char(0x80 | ((c >> 6) & 0x3F));
        many += char(0x80 | (c & 0x3F));
    }
    const uint64_t before = font().revision();
    const int pagesBefore = font().pageCount();
    // At size 120 these glyphs are large and numerous enough to need another page. The box is 2000
    // wide, so the text wraps after 16 ideographs.
    const TextLayoutResult r = Lay(many, 120, {0, 0, 2000, 20000});
    EXPECT_GT(font().revision(), before);
    EXPECT_GT(font().pageCount(), pagesBefore);
    const uint64_t grown = font().revision();
    // The same text at the same size must be served from the pages as they stand; a changed
    // revision would mean that glyphs were rasterised again.
    Lay(many, 120, {0, 0, 2000, 20000});
    EXPECT_EQ(font().revision(), grown);  // nothing new to rasterise
    int highestPage = 0;
    for (const GlyphQuad& q : r.quads) {
        highestPage = std::max(highestPage, q.atlasPage);
        for (const auto& uv : q.uvs) {
            EXPECT_GE(uv.x, 0);
            EXPECT_LE(uv.x, 1);
            EXPECT_GE(uv.y, 0);
            EXPECT_LE(uv.y, 1);
        }
    }
    // The newest page must be in use by this layout, so no page was added without need.
    EXPECT_EQ(highestPage, font().pageCount() - 1);
    for (int i = 0; i < font().pageCount(); ++i) {
        EXPECT_EQ(font().page(i).rgba.size(), size_t(font().page(i).width) * font().page(i).height * 4);
    }
}

TEST_F(FontAtlasTest, DegenerateInputGivesAnEmptyLayout) {
    // NAN is a case of its own because comparing it with zero is false either way, so a plain
    // "size <= 0" check lets it through.
    for (float size : {0.0f, -3.0f, NAN}) {
        const TextLayoutResult r = Lay("abc", size);
        EXPECT_TRUE(r.quads.empty());
        EXPECT_EQ(r.height, 0);
    }
    EXPECT_EQ(Lay("").height, 0);
    // White space alone may take up room but draws nothing.
    EXPECT_TRUE(Lay(" \t ").quads.empty());
}

TEST(FontLocator, NamesThePackageWhenNoFontIsFound) {
    FontSearch search;
    // With fontconfig off and the known paths replaced by one that does not exist, the search has
    // to fail on any machine, whatever fonts are installed.
    search.useFontconfig = false;
    search.knownPaths = {"/nonexistent/font.ttc"};
    FontFile font;
    std::string error;
    EXPECT_FALSE(FindCjkFont(search, font, error));
    // The message must name the package to install, so that a user without a suitable font can act
    // on it.
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;

    std::string createError;
    EXPECT_EQ(FontAtlas::CreateFromFile("/nonexistent/font.ttc", 0, createError), nullptr);
    EXPECT_NE(createError.find("/nonexistent/font.ttc"), std::string::npos);
}

TEST(FontLocator, PicksTheSimplifiedChineseFaceOfAKnownCollection) {
    FontSearch search;
    // The known paths keep their defaults here, so the test needs a font installed at one of them.
    search.useFontconfig = false;
    FontFile font;
    std::string error;
    ASSERT_TRUE(FindCjkFont(search, font, error)) << error;
    std::string createError;
    // A collection file holds several faces, so the index found by the search has to travel with
    // the path; another face might lack these glyphs.
    auto atlas = FontAtlas::CreateFromFile(font.path, font.faceIndex, createError);
    ASSERT_NE(atlas, nullptr) << createError;
    EXPECT_EQ(atlas->CountMissingGlyphs(kChineseFixture), 0);
}
