#include "platform/sdl/text/LineBreaker.h"

#include <string_view>

namespace platform::sdl {

namespace {

// Slack so that a line measured to exactly the box width does not wrap through rounding.
constexpr float kFitEpsilon = 0.01f;

bool InList(std::u32string_view list, char32_t cp) {
    return list.find(cp) != std::u32string_view::npos;
}

float Advance(const std::vector<BreakItem>& items, int i, int lineBegin) {
    return items[i].advance + (i > lineBegin ? items[i].kernBefore : 0.0f);
}

bool CanBreakBefore(const std::vector<BreakItem>& items, int i) {
    const BreakItem& prev = items[i - 1];
    const BreakItem& cur = items[i];
    if (cur.space || cur.noBreakBefore || prev.noBreakAfter) {
        return false;
    }
    return prev.space || prev.cjk || cur.cjk;
}

// Width of [begin, end) without its trailing spaces.
float TrimmedWidth(const std::vector<BreakItem>& items, int begin, int end) {
    float width = 0;
    float visible = 0;
    for (int i = begin; i < end; ++i) {
        width += Advance(items, i, begin);
        if (!items[i].space) {
            visible = width;
        }
    }
    return visible;
}

}  // namespace

void BreakLines(const std::vector<BreakItem>& items, float maxWidth, bool wrap,
                std::vector<TextLine>& lines) {
    lines.clear();
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        return;
    }
    int begin = 0;
    int i = 0;
    float pen = 0;
    int lastBreak = -1;
    while (i < n) {
        if (items[i].newline) {
            lines.push_back({begin, i, TrimmedWidth(items, begin, i)});
            begin = ++i;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        if (i > begin && CanBreakBefore(items, i)) {
            lastBreak = i;
        }
        const float advance = Advance(items, i, begin);
        if (wrap && !items[i].space && i > begin && pen + advance > maxWidth + kFitEpsilon) {
            const int cut = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, cut, TrimmedWidth(items, begin, cut)});
            // A break never falls before a space, so the spaces at a wrap point trail the line
            // above (and are trimmed from its width).
            begin = cut;
            i = begin;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        pen += advance;
        ++i;
    }
    // The last line, which may be empty after a final newline.
    lines.push_back({begin, n, TrimmedWidth(items, begin, n)});
}

bool IsCjkCodepoint(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, CJK punctuation, kana, bopomofo, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

bool IsBreakingSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

bool IsNoBreakBefore(char32_t cp) {
    static constexpr std::u32string_view list =
        U"!%),.:;?]}\u00A2\u00B0\u2019\u201D\u2026\u2030\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
        U"\u3017\u301F\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E";
    return InList(list, cp);
}

bool IsNoBreakAfter(char32_t cp) {
    static constexpr std::u32string_view list =
        U"$([{"
        U"\u00A3\u00A5\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF04\uFF08\uFF3B\uFF5B";
    return InList(list, cp);
}

}  // namespace platform::sdl
