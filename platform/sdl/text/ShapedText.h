// A label shaped and wrapped: its elements (TextMarkup), their break opportunities (LineWrap), runs
// of glyphs shaped by a TextShaper giving every element its advance, and the lines at a width. Each
// run lies in one line: the runs a wrap cuts are split there. Reused from layout to layout.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/text/LineWrap.h"
#include "platform/sdl/text/TextMarkup.h"
#include "platform/sdl/text/TextShaper.h"

namespace platform::sdl {

// A tab is as wide as this many spaces.
constexpr int kTabSpaces = 4;

// Control characters that show nothing and take no room (the zero width space among them).
bool IsInvisibleControl(char32_t cp);

// A stretch of elements placed together: shaped glyphs, one sprite, or nothing (a line break or an
// invisible control character).
struct TextRun {
    enum class Kind { Glyphs, Sprite, Blank };
    Kind kind = Kind::Blank;
    int begin = 0;  // elements
    int end = 0;
    size_t firstGlyph = 0;  // into glyphs()
    size_t glyphCount = 0;
};

class ShapedText {
public:
    explicit ShapedText(TextShaper& shaper) : shaper_(shaper) {}

    // Parses, shapes and wraps `utf8`: `scale` turns font units into pixels, a sprite is
    // `spriteAdvance` wide, and with `wrap` lines are at most `maxWidth` wide where they can be.
    void Lay(std::string_view utf8, float scale, float spriteAdvance, float maxWidth, bool wrap);

    const std::vector<TextElement>& elements() const { return elements_; }
    const std::vector<TextRun>& runs() const { return runs_; }  // in text order
    const std::vector<ShapedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }

private:
    void AddGlyphRun(int begin, int end, std::vector<TextRun>& out);
    bool Shaped(int i) const;
    void Shape(float spriteAdvance);
    void SplitAtWraps();
    bool SafeToCut(const TextRun& run, size_t from, size_t to) const;

    TextShaper& shaper_;
    float scale_ = 1;
    std::vector<TextElement> elements_;
    std::vector<uint32_t> text_;  // what the shaper reads, one code point per element
    std::vector<WrapItem> items_;
    std::vector<TextRun> runs_;
    std::vector<TextRun> splitRuns_;
    std::vector<std::pair<int, int>> scriptRuns_;
    std::vector<ShapedGlyph> glyphs_;
    std::vector<char> clusterStart_;
    std::vector<TextLine> lines_;
};

}  // namespace platform::sdl
