// Turns a UTF-8 label into the elements the layout places: characters, inline sprites and line
// breaks. Malformed UTF-8 never stops the parse: each bad sequence becomes one U+FFFD marked invalid.
#pragma once

#include <string_view>
#include <vector>

namespace platform::sdl {

struct TextElement {
    enum class Kind { Char, Sprite, Newline };
    Kind kind = Kind::Char;
    char32_t codepoint = 0;
    int spriteIndex = -1;
    bool invalid = false;  // a malformed UTF-8 sequence, shown as U+FFFD
};

// Decodes `utf8`. "\n", "\r\n" and "\r" become Newline; "<sprite=N>" and "<sprite index=N>" become
// Sprite; any other '<' is an ordinary character.
void ParseText(std::string_view utf8, std::vector<TextElement>& out);

// Reads one code point at `pos` and advances it; returns false (and skips one byte, or the bytes of
// a truncated sequence) when the bytes there are not valid UTF-8.
bool DecodeUtf8(std::string_view utf8, size_t& pos, char32_t& codepoint);

}  // namespace platform::sdl
