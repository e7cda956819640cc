// Text helpers shared by the framework's readers: "{0}" formatting, line splitting and the number
// and boolean rules of the data files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Log.h"

namespace framework::Utility::Text {

// Fills "{0}", "{1}"... with the arguments as text.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return Log::Format(format, args...);
}

// Cuts a text into lines at line feed, carriage return, or carriage return plus line feed; the last
// line may end without one (and a final break makes no empty line after it). A leading UTF-8 byte
// order mark is dropped.
class LineReader {
public:
    explicit LineReader(std::string_view text);
    bool Next(std::string_view& line);
    // 1 for the first line once Next has returned it.
    int LineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    size_t position_ = 0;
    int lineNumber_ = 0;
};

// Cuts `text` at every `separator` into `out` (cleared first); empty parts count.
void Split(std::string_view text, char separator, std::vector<std::string_view>& out);

// A decimal integer with an optional sign, surrounding spaces allowed; false on anything else or
// on overflow.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
// A decimal number with '.' as the decimal point (an exponent allowed), finite only.
bool TryParseFloat(std::string_view text, float& out);
// "True" or "False" in any letter case.
bool TryParseBool(std::string_view text, bool& out);

std::string_view TrimSpaces(std::string_view text);

}  // namespace framework::Utility::Text
