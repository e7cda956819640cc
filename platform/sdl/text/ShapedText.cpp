#include "platform/sdl/text/ShapedText.h"

namespace platform::sdl {

namespace {

// Shaped in place of a sprite, as context for its neighbours: the object replacement character.
constexpr uint32_t kSpriteCodepoint = 0xFFFC;

}  // namespace

bool IsInvisibleControl(char32_t cp) {
    return (cp < 0x20 && cp != U'\t') || cp == 0x7F || cp == 0x200B;
}

void ShapedText::Lay(std::string_view utf8, float scale, float spriteAdvance, float maxWidth, bool wrap) {
    scale_ = scale;
    ParseText(utf8, elements_);
    MarkBreakOpportunities(elements_, items_);
    Shape(spriteAdvance);
    WrapLines(items_, maxWidth, wrap, lines_);
    SplitAtWraps();
}

// Shapes elements [begin, end) into a run of glyphs and sets their items' advances. A break
// never falls inside a cluster (a ligature, or a letter with its marks).
void ShapedText::AddGlyphRun(int begin, int end, std::vector<TextRun>& out) {
    TextRun run{TextRun::Kind::Glyphs, begin, end, glyphs_.size(), 0};
    shaper_.Shape(text_, begin, end, glyphs_);
    run.glyphCount = glyphs_.size() - run.firstGlyph;
    for (int i = begin; i < end; ++i) {
        items_[size_t(i)].advance = 0;
        clusterStart_[size_t(i)] = 0;
    }
    for (size_t g = run.firstGlyph; g < glyphs_.size(); ++g) {
        const ShapedGlyph& glyph = glyphs_[g];
        const bool tab = elements_[size_t(glyph.cluster)].codepoint == U'\t';
        items_[size_t(glyph.cluster)].advance += float(glyph.advance) * scale_ * (tab ? kTabSpaces : 1);
        clusterStart_[size_t(glyph.cluster)] = 1;
    }
    for (int i = begin + 1; i < end; ++i) {
        if (!clusterStart_[size_t(i)]) {
            items_[size_t(i - 1)].breakAfter = false;
        }
    }
    out.push_back(run);
}

// Characters that show as glyphs: not the line breaks, nor the controls that show nothing.
bool ShapedText::Shaped(int i) const {
    const TextElement& e = elements_[size_t(i)];
    return e.kind == TextElement::Kind::Char && !items_[size_t(i)].newline &&
           !IsInvisibleControl(e.codepoint);
}

// Splits the text into runs and shapes them.
void ShapedText::Shape(float spriteAdvance) {
    const int n = int(elements_.size());
    text_.resize(size_t(n));
    clusterStart_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const TextElement& e = elements_[size_t(i)];
        text_[size_t(i)] = e.kind == TextElement::Kind::Sprite    ? kSpriteCodepoint
                           : e.kind == TextElement::Kind::Newline ? uint32_t(U'\n')
                           : e.codepoint == U'\t'                 ? uint32_t(U' ')
                                                                  : uint32_t(e.codepoint);
    }
    runs_.clear();
    glyphs_.clear();
    for (int i = 0; i < n;) {
        const TextElement& e = elements_[size_t(i)];
        if (e.kind == TextElement::Kind::Sprite) {
            items_[size_t(i)].advance = spriteAdvance;
            runs_.push_back({TextRun::Kind::Sprite, i, i + 1});
            ++i;
            continue;
        }
        if (!Shaped(i)) {
            runs_.push_back({TextRun::Kind::Blank, i, i + 1});
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && Shaped(end)) {
            ++end;
        }
        scriptRuns_.clear();
        SplitByScript(text_, i, end, scriptRuns_);
        for (const auto& [begin, stop] : scriptRuns_) {
            AddGlyphRun(begin, stop, runs_);
        }
        i = end;
    }
}

// Splits the runs that wraps cut. Where HarfBuzz marks a cut unsafe (kerning, a join or a
// substitution across it), the pieces are shaped again on their own: nothing kerns or joins
// across the end of a line. Then measures the lines.
void ShapedText::SplitAtWraps() {
    if (lines_.size() > 1) {
        splitRuns_.clear();
        size_t next = 1;  // the first line that may start inside the current run
        for (const TextRun& run : runs_) {
            while (next < lines_.size() && lines_[next].begin <= run.begin) {
                ++next;
            }
            size_t last = next;  // past the lines that start inside the run
            while (last < lines_.size() && lines_[last].begin < run.end) {
                ++last;
            }
            if (run.kind != TextRun::Kind::Glyphs || last == next) {
                splitRuns_.push_back(run);
                continue;
            }
            if (SafeToCut(run, next, last)) {
                TextRun piece = run;
                size_t g = run.firstGlyph;
                const size_t runEnd = run.firstGlyph + run.glyphCount;
                for (size_t l = next; l < last; ++l) {
                    const size_t first = g;
                    while (g < runEnd && glyphs_[g].cluster < lines_[l].begin) {
                        ++g;
                    }
                    piece.end = lines_[l].begin;
                    piece.firstGlyph = first;
                    piece.glyphCount = g - first;
                    splitRuns_.push_back(piece);
                    piece.begin = lines_[l].begin;
                }
                piece.end = run.end;
                piece.firstGlyph = g;
                piece.glyphCount = runEnd - g;
                splitRuns_.push_back(piece);
            } else {
                int begin = run.begin;
                for (size_t l = next; l < last; ++l) {
                    AddGlyphRun(begin, lines_[l].begin, splitRuns_);
                    begin = lines_[l].begin;
                }
                AddGlyphRun(begin, run.end, splitRuns_);
            }
            next = last;
        }
        runs_.swap(splitRuns_);
    }
    for (TextLine& line : lines_) {
        line.width = LineWidth(items_, line.begin, line.end);
    }
}

// Whether the run's glyphs can be cut where lines [from, to) begin without shaping it again.
bool ShapedText::SafeToCut(const TextRun& run, size_t from, size_t to) const {
    size_t g = run.firstGlyph;
    const size_t runEnd = run.firstGlyph + run.glyphCount;
    for (size_t l = from; l < to; ++l) {
        while (g < runEnd && glyphs_[g].cluster < lines_[l].begin) {
            ++g;
        }
        if (g == runEnd || glyphs_[g].cluster != lines_[l].begin || glyphs_[g].unsafeToBreak) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::sdl
