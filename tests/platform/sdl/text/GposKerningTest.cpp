/*
 * Reads kerning from the GPOS table of a real system font, then feeds the reader damaged copies of
 * it. LoadTable finds the font, copies the table out through FreeType and looks up a few glyph
 * indices, so that the test itself needs no open face. The checks on known pairs come first, and
 * the damage rounds then query the same glyphs.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <random>
#include <string>
#include <vector>

#include "platform/sdl/text/FontLocator.h"
#include "platform/sdl/text/GposKerning.h"

using platform::sdl::GposKerning;

namespace {

// The system CJK font's GPOS table and the glyphs of a few Latin letters.
struct FontTable {
    std::vector<uint8_t> gpos;
    // Glyph indices, not characters, because GPOS pairs are keyed by glyph; 0 is what FreeType
    // returns for a character the font lacks.
    uint16_t A = 0, V = 0, T = 0, o = 0, a = 0, b = 0;
};

bool LoadTable(FontTable& t, std::string& error) {
    platform::sdl::FontFile file;
    if (!platform::sdl::FindCjkFont({}, file, error)) {
        return false;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0) {
        error = "FreeType cannot open " + file.path;
        return false;
    }
    FT_ULong length = 0;
    const FT_ULong tag = FT_MAKE_TAG('G', 'P', 'O', 'S');
    // The first call, with no buffer and a length of 0, only reports the table's size; the second
    // fills the buffer.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0) {
        t.gpos.resize(length);
        FT_Load_Sfnt_Table(face, tag, 0, t.gpos.data(), &length);
    }
    t.A = uint16_t(FT_Get_Char_Index(face, 'A'));
    t.V = uint16_t(FT_Get_Char_Index(face, 'V'));
    t.T = uint16_t(FT_Get_Char_Index(face, 'T'));
    t.o = uint16_t(FT_Get_Char_Index(face, 'o'));
    t.a = uint16_t(FT_Get_Char_Index(face, 'a'));
    t.b = uint16_t(FT_Get_Char_Index(face, 'b'));
    // The face goes before the library, since closing the library also frees the faces still open
    // in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return !t.gpos.empty();
}

}  // namespace

TEST(GposKerning, ReadsPairAdjustmentsAndSurvivesDamage) {
    FontTable t;
    std::string error;
    ASSERT_TRUE(LoadTable(t, error)) << error;
    const GposKerning kerning(t.gpos);
    ASSERT_FALSE(kerning.empty());
    // Negative values pull the two glyphs together.
    EXPECT_LT(kerning.Get(t.A, t.V), 0);
    EXPECT_LT(kerning.Get(t.T, t.o), 0);
    EXPECT_EQ(kerning.Get(t.a, t.b), 0);

    // Cut short and scribbled over: no kerning, or some, but never a read outside the table.
    std::mt19937 random(7);
    // The cuts fall between an empty table and one that lacks just its last byte.
    for (size_t cut : {size_t(0), size_t(4), size_t(10), size_t(64), t.gpos.size() / 3, t.gpos.size() - 1}) {
        const GposKerning damaged(std::vector<uint8_t>(t.gpos.begin(), t.gpos.begin() + ptrdiff_t(cut)));
        damaged.Get(t.A, t.V);
        damaged.Get(t.T, t.o);
    }
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> bytes = t.gpos;
        for (int k = 0; k < 40; ++k) {
            // Each round scribbles on a fresh copy, so damage does not pile up, and the fixed seed
            // makes a failing round repeatable.
            bytes[random() % bytes.size()] = uint8_t(random());
        }
        const GposKerning damaged(std::move(bytes));
        // Glyph 0 and 0xFFFF try both ends of the index range. The results are ignored, since
        // damaged data may give any value.
        for (uint16_t left : {t.A, t.T, uint16_t(0), uint16_t(0xFFFF)}) {
            damaged.Get(left, t.V);
            damaged.Get(left, t.o);
        }
    }
}
