// Where the lines of a text may end and where they do end in a box. Break opportunities follow the
// Unicode line breaking rules (libunibreak): after spaces, between CJK characters (closing
// punctuation kept off a line start, opening punctuation off a line end), after hyphens, and always
// at "\n". A line wraps at its last opportunity that fits, and inside a word only when the word alone
// is wider than the box.
#pragma once

#include <vector>

#include "platform/sdl/text/TextMarkup.h"

namespace platform::sdl {

struct WrapItem {
    float advance = 0;        // pen advance of the element's glyphs; 0 for the later elements of a cluster
    bool space = false;       // a breaking space: trails its line and is left out of the line's width
    bool newline = false;     // ends its line and belongs to no line
    bool breakAfter = false;  // a line may end after this element
};

// Items [begin, end) of one line; `width` leaves out trailing spaces.
struct TextLine {
    int begin = 0;
    int end = 0;
    float width = 0;
};

// Sizes `items` to `elements` and sets their space, newline and breakAfter flags (advances are 0).
// A sprite breaks like a letter: it stays with the word or number it touches.
void MarkBreakOpportunities(const std::vector<TextElement>& elements, std::vector<WrapItem>& items);

// Splits the items into lines no wider than `maxWidth` (without `wrap`, only at newlines). An
// element that adds no width never moves to the next line on its own.
void WrapLines(const std::vector<WrapItem>& items, float maxWidth, bool wrap, std::vector<TextLine>& lines);

// The width of items [begin, end) without their trailing spaces.
float LineWidth(const std::vector<WrapItem>& items, int begin, int end);

bool IsBreakingSpace(char32_t cp);

}  // namespace platform::sdl
