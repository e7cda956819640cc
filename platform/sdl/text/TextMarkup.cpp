/*
 * Splits a UTF-8 label into characters, inline sprites and line breaks in one pass from left to
 * right. ParseText tries a line break first, then a sprite tag, and hands whatever is left to
 * DecodeUtf8. Each branch moves the position forward by at least one byte, so the loop ends on
 * malformed input too. Nothing is kept between calls but the caller's vector, which is cleared
 * first.
 */
#include "platform/sdl/text/TextMarkup.h"

namespace platform::sdl {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Matches "<sprite=N>" or "<sprite index=N>" (N optionally in double quotes) at `pos`; on success
// sets the index and the length of the tag.
bool MatchSpriteTag(std::string_view s, size_t pos, int& index, size_t& length) {
    std::string_view rest = s.substr(pos);
    size_t i = 0;
    if (rest.starts_with("<sprite=")) {
        i = 8;
    } else if (rest.starts_with("<sprite index=")) {
        i = 14;
    } else {
        return false;
    }
    bool quoted = i < rest.size() && rest[i] == '"';
    if (quoted) {
        ++i;
    }
    int value = 0;
    size_t digits = 0;
    // Six digits at most keep the value within 999999, clear of int overflow; a seventh digit
    // fails the '>' check below, so the tag stays plain text.
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && digits < 6) {
        value = value * 10 + (rest[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    if (quoted) {
        if (i >= rest.size() || rest[i] != '"') {
            return false;
        }
        ++i;
    }
    if (i >= rest.size() || rest[i] != '>') {
        return false;
    }
    index = value;
    length = i + 1;
    return true;
}

}  // namespace

// Needs pos < s.size(). The lead byte gives the length and the top bits, then each continuation
// byte adds six more: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
bool DecodeUtf8(std::string_view s, size_t& pos, char32_t& cp) {
    const auto c0 = static_cast<unsigned char>(s[pos]);
    if (c0 < 0x80) {
        cp = c0;
        ++pos;
        return true;
    }
    int extra = 0;
    char32_t minimum = 0;
    if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
        minimum = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
        minimum = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || !IsContinuation(static_cast<unsigned char>(s[i]))) {
            pos = i;  // resume at the byte that broke the sequence
            return false;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    pos = i;
    // Turns down overlong forms (C0 80 would decode to 0, below 0x80), surrogates and values past
    // U+10FFFF; pos has already moved past the whole sequence.
    return cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

void ParseText(std::string_view s, std::vector<TextElement>& out) {
    out.clear();
    size_t pos = 0;
    while (pos < s.size()) {
        const char c = s[pos];
        if (c == '\n' || c == '\r') {
            out.push_back({TextElement::Kind::Newline, U'\n', -1, false});
            pos += (c == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c == '<') {
            int index = 0;
            size_t length = 0;
            if (MatchSpriteTag(s, pos, index, length)) {
                out.push_back({TextElement::Kind::Sprite, 0, index, false});
                pos += length;
                continue;
            }
        }
        char32_t cp = 0;
        if (DecodeUtf8(s, pos, cp)) {
            out.push_back({TextElement::Kind::Char, cp, -1, false});
        } else {
            out.push_back({TextElement::Kind::Char, U'\uFFFD', -1, true});
        }
    }
}

}  // namespace platform::sdl
