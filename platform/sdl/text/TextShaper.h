// Shaping with HarfBuzz over the atlas's FreeType face: which glyphs show a run of text and where
// they go, with the font's kerning (GPOS pair adjustments or the legacy 'kern' table), ligatures and
// mark positioning. HarfBuzz reads the face's tables itself and sanitises them first, so a damaged
// table costs the font's refinements, never a fault. Metrics come from the tables in font units,
// whatever size FreeType is rasterising at.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace platform::sdl {

struct ShapedGlyph {
    uint32_t glyph = 0;          // glyph index in the face
    int cluster = 0;             // index in the shaped text of the first character the glyph stands for
    int32_t advance = 0;         // font units, never below 0
    int32_t xOffset = 0;         // font units, against the pen
    int32_t yOffset = 0;         // font units, up
    bool unsafeToBreak = false;  // a line ending before this glyph would change the shaping around it
};

class TextShaper {
public:
    // Holds a reference on `face` (FreeType counts them), so the face outlives the shaper.
    explicit TextShaper(FT_FaceRec_* face);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Shapes text[begin, end), with the characters around it as context, and appends its glyphs in
    // text order. Runs shaped before are answered from a cache. Script, language and direction are HarfBuzz's
    // guess for the run; the caller splits runs where the script changes (SplitByScript).
    void Shape(const std::vector<uint32_t>& text, int begin, int end, std::vector<ShapedGlyph>& out);

private:
    void ShapeUncached(const std::vector<uint32_t>& text, int begin, int end, std::vector<ShapedGlyph>& out);

    hb_font_t* font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    // Shaped runs by their text and context, clusters counted from the run's start.
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> cache_;
    std::u32string key_;
};

// Splits text[begin, end) into runs of one script, appended to `runs` as [begin, end) pairs.
// Characters common to all scripts (spaces, digits, punctuation) and combining marks stay with the
// run they are in; a run changes only at a character of another script.
void SplitByScript(const std::vector<uint32_t>& text, int begin, int end,
                   std::vector<std::pair<int, int>>& runs);

}  // namespace platform::sdl
