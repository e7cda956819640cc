#include "framework/data/SettingNumbers.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <locale.h>

#include <nlohmann/json.hpp>

namespace framework {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the JSON number at the start of `text` (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?),
// or 0 when there is none.
size_t NumberLength(std::string_view text) {
    size_t i = 0;
    auto digits = [&]() {
        size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (!digits())
        return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return 0;
    }
    return i;
}

// Whether the reader, which turns a number into a double (whole numbers too large for 64 bits
// included), would find it infinite. Read in the "C" locale, as the file is written.
bool OverflowsDouble(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    double value =
        cLocale ? strtod_l(number.c_str(), nullptr, cLocale) : std::strtod(number.c_str(), nullptr);
    return std::isinf(value);
}

// The length of the string starting at text[0] == '"', up to and with its closing quote, or 0
// when it does not end.
size_t StringLength(std::string_view text) {
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return 0;
}

std::string KeyName(std::string_view quoted) {
    nlohmann::json key = nlohmann::json::parse(quoted, nullptr, false);
    return key.is_string() ? key.get<std::string>() : std::string(quoted);
}

}  // namespace

std::set<std::string> ReplaceOutOfRangeNumbers(std::string& text) {
    std::set<std::string> keys;
    std::string out;
    out.reserve(text.size());
    std::vector<char> open;  // the '{' and '[' around the current place
    bool expectKey = false;  // in the top-level object, before a key
    std::string key;         // the top-level key whose value is being read
    std::string_view rest = text;
    while (!rest.empty()) {
        char c = rest.front();
        size_t length = 1;
        if (c == '"') {
            length = StringLength(rest);
            if (length == 0)
                break;  // an unterminated string: the reader refuses the text as it is
            if (expectKey && open.size() == 1) {
                key = KeyName(rest.substr(0, length));
                expectKey = false;
            }
        } else if (c == '-' || IsDigit(c)) {
            length = NumberLength(rest);
            if (length == 0)
                break;  // not a number: the reader refuses the text as it is
            std::string number(rest.substr(0, length));
            if (OverflowsDouble(number)) {
                out += "null";
                if (open.size() == 1 && open.front() == '{')
                    keys.insert(key);
                rest.remove_prefix(length);
                continue;
            }
        } else if (c == '{' || c == '[') {
            open.push_back(c);
            expectKey = open.size() == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            if (!open.empty())
                open.pop_back();
        } else if (c == ',' && open.size() == 1 && open.front() == '{') {
            expectKey = true;
        }
        out.append(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    out.append(rest);
    text = std::move(out);
    return keys;
}

}  // namespace framework
