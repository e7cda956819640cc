// Splits a run of measured text elements into lines: breaks after spaces (Latin word wrap),
// before and after CJK characters (keeping closing punctuation off a line start and opening
// punctuation off a line end), at every explicit newline, and inside a word only when the word
// alone is wider than the box.
#pragma once

#include <vector>

namespace platform::sdl {

struct BreakItem {
    float advance = 0;     // pen advance of the element
    float kernBefore = 0;  // kerning against the previous element, dropped at a line start
    bool space = false;
    bool newline = false;
    bool cjk = false;            // a break may fall on either side
    bool noBreakBefore = false;  // closing punctuation
    bool noBreakAfter = false;   // opening punctuation
};

// Items [begin, end) of one line; `width` leaves out trailing spaces. A newline item ends its line
// and belongs to no line.
struct TextLine {
    int begin = 0;
    int end = 0;
    float width = 0;
};

void BreakLines(const std::vector<BreakItem>& items, float maxWidth, bool wrap, std::vector<TextLine>& lines);

bool IsCjkCodepoint(char32_t cp);
bool IsBreakingSpace(char32_t cp);
bool IsNoBreakBefore(char32_t cp);
bool IsNoBreakAfter(char32_t cp);

}  // namespace platform::sdl
