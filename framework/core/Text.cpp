/*
 * Cuts text into lines and parts and parses numbers and booleans without copying the input. The
 * views handed back by LineReader, Split and TrimSpaces point into the caller's text, which must
 * outlive them. The parsers trim first, then demand that the rest match completely, and write
 * their result only on success.
 */
#include "framework/core/Text.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace framework::Utility::Text {

LineReader::LineReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        position_ = 3;
}

// "a\r\nb\n" gives "a", then "b", then false. Blank lines are returned and counted, and `line` is
// left as it was when the text is used up.
bool LineReader::Next(std::string_view& line) {
    if (position_ >= text_.size())
        return false;
    size_t end = position_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r')
        ++end;
    if (end == text_.size()) {
        line = text_.substr(position_);
        position_ = text_.size();
    } else {
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        // Only carriage return followed by line feed is taken as a pair; the reverse order counts
        // as two breaks.
        if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
            ++position_;
    }
    ++lineNumber_;
    return true;
}

// Gives at least one part: an empty text yields one empty part, and "a,,b," yields "a", "", "b"
// and "".
void Split(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimSpaces(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n\f\v";
    size_t begin = text.find_first_not_of(kSpaces);
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(kSpaces);
    return text.substr(begin, end - begin + 1);
}

namespace {
// The whole text (spaces around it aside, one leading '+' allowed) must be the number.
template <class T, class... Format>
bool ParseNumber(std::string_view text, T& out, Format... format) {
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off
    // beforehand.
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format...);
    // The end check refuses trailing text such as "12a"; the error check refuses values out of
    // range, such as 2147483648 for an int32_t.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan" as floating-point values.
        if (!std::isfinite(value))
            return false;
    }
    out = value;
    return true;
}
}  // namespace

bool TryParseInt(std::string_view text, int32_t& out) {
    return ParseNumber(text, out);
}

bool TryParseInt64(std::string_view text, int64_t& out) {
    return ParseNumber(text, out);
}

bool TryParseFloat(std::string_view text, float& out) {
    return ParseNumber(text, out, std::chars_format::general);
}

bool TryParseBool(std::string_view text, bool& out) {
    text = TrimSpaces(text);
    // Only `a` is folded, so `b` must be given in lower case.
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace framework::Utility::Text
