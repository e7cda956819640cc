#include "platform/sdl/text/LineWrap.h"

#include <linebreak.h>

#include <mutex>

namespace platform::sdl {

namespace {

// Slack so that a line measured to exactly the box width does not wrap through rounding.
constexpr float kFitEpsilon = 0.01f;

// Stands in for a sprite in the text handed to the line breaker: a letter.
constexpr utf32_t kSpriteStandIn = U'A';

}  // namespace

void MarkBreakOpportunities(const std::vector<TextElement>& elements, std::vector<WrapItem>& items) {
    static std::once_flag initialised;
    std::call_once(initialised, init_linebreak);
    thread_local std::vector<utf32_t> text;
    thread_local std::vector<char> breaks;
    const size_t n = elements.size();
    items.assign(n, {});
    text.resize(n);
    breaks.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const TextElement& e = elements[i];
        switch (e.kind) {
            case TextElement::Kind::Char:
                text[i] = utf32_t(e.codepoint);
                break;
            case TextElement::Kind::Sprite:
                text[i] = kSpriteStandIn;
                break;
            case TextElement::Kind::Newline:
                text[i] = U'\n';
                break;
        }
    }
    if (n > 0) {
        set_linebreaks_utf32(text.data(), n, nullptr, breaks.data());
    }
    for (size_t i = 0; i < n; ++i) {
        const TextElement& e = elements[i];
        WrapItem& item = items[i];
        item.space = e.kind == TextElement::Kind::Char && IsBreakingSpace(e.codepoint);
        // The break after the last element is the end of the text, not a line of its own; other
        // mandatory breaks (line and paragraph separators, form feeds) end their line like "\n".
        item.newline =
            e.kind == TextElement::Kind::Newline || (breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < n);
        item.breakAfter = breaks[i] == LINEBREAK_ALLOWBREAK;
    }
}

float LineWidth(const std::vector<WrapItem>& items, int begin, int end) {
    float width = 0;
    float visible = 0;
    for (int i = begin; i < end; ++i) {
        width += items[size_t(i)].advance;
        if (!items[size_t(i)].space) {
            visible = width;
        }
    }
    return visible;
}

void WrapLines(const std::vector<WrapItem>& items, float maxWidth, bool wrap, std::vector<TextLine>& lines) {
    lines.clear();
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        return;
    }
    int begin = 0;
    int i = 0;
    float pen = 0;
    int lastBreak = -1;  // the latest opportunity inside the current line: a line may end before it
    while (i < n) {
        const WrapItem& item = items[size_t(i)];
        if (item.newline) {
            lines.push_back({begin, i, LineWidth(items, begin, i)});
            begin = ++i;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        if (wrap && !item.space && item.advance > 0 && i > begin &&
            pen + item.advance > maxWidth + kFitEpsilon) {
            const int cut = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, cut, LineWidth(items, begin, cut)});
            // No opportunity falls before a space, so the spaces at a wrap point trail the line
            // above (and are left out of its width).
            begin = cut;
            i = begin;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        pen += item.advance;
        ++i;
        if (item.breakAfter) {
            lastBreak = i;
        }
    }
    // The last line, which may be empty after a final newline.
    lines.push_back({begin, n, LineWidth(items, begin, n)});
}

bool IsBreakingSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

}  // namespace platform::sdl
