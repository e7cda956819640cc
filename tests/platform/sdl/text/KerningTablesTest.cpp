#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/text/TextLayout.h"
#include "testing/engine/TempFolder.h"

using platform::sdl::FontAtlas;

namespace {

// Glyphs of the test font: 0 .notdef, 1 "A", 2 "V" (boxes 600 units wide), 3 the space.
constexpr uint16_t kGlyphA = 1, kGlyphV = 2;
constexpr int16_t kKerning = -50;
constexpr int kUnitsPerEm = 1000;

struct Bytes {
    std::string data;
    void U16(uint32_t v) {
        data += char(v >> 8);
        data += char(v);
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    void Tag(const char* tag) { data.append(tag, 4); }
    void Put16(size_t at, uint32_t v) {
        if (data.size() < at + 2) {
            data.resize(at + 2);
        }
        data[at] = char(v >> 8);
        data[at + 1] = char(v);
    }
};

// A GPOS table whose one script (DFLT) turns on one 'kern' feature naming `indices` lookups; every
// lookup-list entry points at one pair-adjustment lookup of `subtableClaim` subtables whose offsets
// (as many as `subtableOffsets`) lead to one subtable kerning "A" before "V".
std::string KernTable(uint16_t indices, uint16_t subtableClaim, uint16_t subtableOffsets,
                      uint16_t subtableAt = 0) {
    Bytes w;
    const size_t scripts = 10, featureList = 30, feature = 38;
    const size_t lookupList = feature + 4 + 2u * indices;
    const size_t lookup = lookupList + 2 + 2u * indices;
    const size_t pair = lookup + 6 + 2u * subtableOffsets;
    w.Put16(0, 1);  // version 1.0
    w.Put16(2, 0);
    w.Put16(4, scripts);
    w.Put16(6, featureList);
    w.Put16(8, uint16_t(lookupList));
    w.Put16(scripts, 1);  // one script record, DFLT, its table 8 bytes on
    w.data.replace(scripts + 2, 4, "DFLT");
    w.Put16(scripts + 6, 8);
    w.Put16(scripts + 8, 4);  // default language system 4 bytes on, no others
    w.Put16(scripts + 10, 0);
    w.Put16(scripts + 12, 0);       // lookup order
    w.Put16(scripts + 14, 0xFFFF);  // no required feature
    w.Put16(scripts + 16, 1);       // feature 0
    w.Put16(scripts + 18, 0);
    w.Put16(featureList, 1);  // one feature record: 'kern'
    w.data.replace(featureList + 2, 4, "kern");
    w.Put16(featureList + 6, feature - featureList);
    w.Put16(feature, 0);
    w.Put16(feature + 2, indices);
    for (uint16_t i = 0; i < indices; ++i) {
        w.Put16(feature + 4 + 2u * i, i);
    }
    w.Put16(lookupList, indices);
    for (uint16_t i = 0; i < indices; ++i) {
        w.Put16(lookupList + 2 + 2u * i, uint16_t(lookup - lookupList));
    }
    w.Put16(lookup, 2);  // pair adjustment
    w.Put16(lookup + 2, 0);
    w.Put16(lookup + 4, subtableClaim);
    for (uint16_t s = 0; s < subtableOffsets; ++s) {
        w.Put16(lookup + 6 + 2u * s, subtableAt ? subtableAt : uint16_t(pair - lookup));
    }
    if (subtableOffsets == 0) {
        return w.data;
    }
    // Format 1: coverage of "A", one pair set holding "V" with an x advance.
    w.Put16(pair, 1);
    w.Put16(pair + 2, 12);      // coverage
    w.Put16(pair + 4, 0x0004);  // value format 1: x advance
    w.Put16(pair + 6, 0);
    w.Put16(pair + 8, 1);    // one pair set
    w.Put16(pair + 10, 18);  // at pair + 18
    w.Put16(pair + 12, 1);   // coverage format 1, one glyph
    w.Put16(pair + 14, 1);
    w.Put16(pair + 16, kGlyphA);
    w.Put16(pair + 18, 1);  // one pair
    w.Put16(pair + 20, kGlyphV);
    w.Put16(pair + 22, uint16_t(kKerning));
    return w.data;
}

// A legacy 'kern' table (version 0, one horizontal format 0 subtable) kerning "A" before "V".
std::string LegacyKernTable() {
    Bytes w;
    for (int v : {0, 1, 0, 20, 0x0001, 1, 6, 0, 0, int(kGlyphA), int(kGlyphV), int(kKerning)}) {
        w.U16(v);
    }
    return w.data;
}

// The smallest TrueType font FreeType opens and HarfBuzz shapes: "A" and "V" as boxes, a space,
// and the given GPOS and 'kern' tables (none when empty).
std::string MinimalFont(const std::string& gpos, const std::string& kern = {}) {
    Bytes box;  // a 500 × 700 box, 50 units in
    box.U16(1);
    for (uint32_t v : {50, 0, 550, 700}) {
        box.U16(v);
    }
    box.U16(3);                   // last point of the contour
    box.U16(0);                   // no instructions
    box.data.append(4, char(1));  // on-curve points, coordinates as 16-bit deltas
    for (int16_t x : {50, 0, 500, 0}) {
        box.U16(uint16_t(x));
    }
    for (int16_t y : {0, 700, 0, -700}) {
        box.U16(uint16_t(y));
    }
    box.data.resize(36);
    Bytes cmap;
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);  // Windows, Unicode BMP
    cmap.U16(1);
    cmap.U32(12);
    const uint16_t ends[] = {0x20, 0x41, 0x56, 0xFFFF};
    const uint16_t glyphs[] = {3, kGlyphA, kGlyphV, 0};
    cmap.U16(4);  // format 4, 4 segments
    cmap.U16(48);
    cmap.U16(0);
    cmap.U16(8);
    cmap.U16(8);
    cmap.U16(2);
    cmap.U16(0);
    for (uint16_t c : ends) {
        cmap.U16(c);
    }
    cmap.U16(0);
    for (uint16_t c : ends) {
        cmap.U16(c);
    }
    for (size_t s = 0; s < 4; ++s) {
        cmap.U16(s == 3 ? 1 : uint16_t(glyphs[s] - ends[s]));
    }
    for (size_t s = 0; s < 4; ++s) {
        cmap.U16(0);
    }
    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0);
    head.U32(0x5F0F3CF5);
    head.U16(3);
    head.U16(kUnitsPerEm);
    head.data.append(16, '\0');  // created, modified
    for (uint32_t v : {0, 0, 600, 700}) {
        head.U16(v);
    }
    for (uint32_t v : {0, 8, 2, 0, 0}) {  // style, smallest size, direction, short offsets, format
        head.U16(v);
    }
    Bytes hhea;
    hhea.U32(0x00010000);
    for (int16_t v : {800, -200, 0, 600, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, 4}) {
        hhea.U16(uint16_t(v));
    }
    Bytes hmtx;
    for (uint32_t v : {600, 0, 600, 50, 600, 50, 300, 0}) {
        hmtx.U16(v);
    }
    Bytes loca;
    for (uint32_t v : {0, 0, 18, 36, 36}) {
        loca.U16(v);
    }
    Bytes maxp;
    maxp.U32(0x00010000);
    for (uint32_t v : {4, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}) {
        maxp.U16(v);
    }
    std::vector<std::pair<const char*, std::string>> tables = {
        {"GPOS", gpos},      {"cmap", cmap.data}, {"glyf", box.data + box.data},
        {"head", head.data}, {"hhea", hhea.data}, {"hmtx", hmtx.data},
        {"kern", kern},      {"loca", loca.data}, {"maxp", maxp.data}};
    std::erase_if(tables, [](const auto& table) { return table.second.empty(); });
    Bytes font;
    font.U32(0x00010000);
    font.U16(uint16_t(tables.size()));
    int log2 = 0;
    while ((2u << log2) <= tables.size()) {
        ++log2;
    }
    font.U16(16u << log2);
    font.U16(uint16_t(log2));
    font.U16(uint16_t(16 * tables.size() - (16u << log2)));
    size_t offset = 12 + 16 * tables.size();
    std::string data;
    for (const auto& [tag, bytes] : tables) {
        font.Tag(tag);
        font.U32(0);  // checksums are not checked
        font.U32(uint32_t(offset + data.size()));
        font.U32(uint32_t(bytes.size()));
        data += bytes;
        data.resize((data.size() + 3) & ~size_t(3));
    }
    return font.data + data;
}

constexpr float kSize = 100;  // 0.1 px a font unit
constexpr float kApart = 2 * 600 * kSize / kUnitsPerEm;
constexpr float kKerned = kApart + kKerning * kSize / kUnitsPerEm;

platform::sdl::TextLayoutResult LayPair(FontAtlas& font) {
    return font.Layout("AV", kSize, {0, 0, 1000, 200}, engine::TextAlign::UpperLeft, false,
                       engine::Color::White());
}

}  // namespace

// Fonts without GPOS kerning keep their pairs in the legacy 'kern' table; a GPOS 'kern' feature
// wins over it.
TEST(KerningTables, TheLegacyKernTableKernsWhenGposDoesNot) {
    engine::fixture::TempFolder folder("frimble-font-");
    struct Case {
        const char* what;
        std::string gpos, kern;
        float width;
    };
    const Case cases[] = {
        {"no kerning", "", "", kApart},
        {"a kern table", "", LegacyKernTable(), kKerned},
        {"both", KernTable(1, 1, 1), LegacyKernTable(), kKerned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto font = FontAtlas::CreateFromFile(folder.Write("font.ttf", MinimalFont(c.gpos, c.kern)).string(),
                                              0, error);
        ASSERT_NE(font, nullptr) << error;
        EXPECT_NEAR(LayPair(*font).width, c.width, 0.01f);
    }
}

// A damaged GPOS table claims more than it holds. HarfBuzz sanitises the table before it reads it:
// the layout finishes at once and draws every glyph. 2,000 lookups that share one pair subtable are
// each applied, which would pull "V" far back over "A": the pen stops where "A" starts.
TEST(KerningTables, ADamagedGposTableLaysOutWithoutFault) {
    struct Case {
        const char* what;
        std::string gpos;
        bool kerned;  // whether the kerning must show; a damaged table may lose it
    };
    const Case cases[] = {
        {"an honest table", KernTable(1, 1, 1), true},
        {"2,000 lookups of 65,535 subtables in 8 KB", KernTable(2000, 65535, 0), false},
        {"2,000 indices naming one lookup", KernTable(2000, 1, 1), false},
        {"one subtable listed 3,000 times", KernTable(1, 3000, 3000), false},
        {"a subtable count past the end", KernTable(1, 100, 1), false},
        {"a subtable past the end", KernTable(1, 1, 1, 0xFF00), false},
    };
    EXPECT_LT(cases[1].gpos.size(), 8200u);
    engine::fixture::TempFolder folder("frimble-font-");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = folder.Write("damaged.ttf", MinimalFont(c.gpos));
        std::string error;
        auto font = FontAtlas::CreateFromFile(path.string(), 0, error);
        ASSERT_NE(font, nullptr) << error;
        const auto pair = LayPair(*font);
        EXPECT_EQ(pair.missingGlyphs, 0);
        if (c.kerned) {
            EXPECT_NEAR(pair.width, kKerned, 0.01f);
        }
        // Between the pair set apart and "V" alone: kerning narrows, never widens, and never takes
        // the pen back past "A".
        EXPECT_GE(pair.width, kApart / 2 - 0.01f);
        EXPECT_LE(pair.width, kApart + 0.01f);
        ASSERT_EQ(pair.quads.size(), 2u);
        EXPECT_GE(pair.quads[1].corners[0].x, pair.quads[0].corners[0].x);
        // A longer text, wrapped: every glyph drawn, every line inside the box.
        const auto text = font->Layout("AVAVA VAVAV AV VA", kSize, {0, 0, 330, 2000},
                                       engine::TextAlign::UpperLeft, true, engine::Color::White());
        EXPECT_EQ(text.quads.size(), 14u);
        EXPECT_LE(text.width, 330);
        EXPECT_FLOAT_EQ(text.height, 3 * font->LineHeight(kSize));
    }
}
