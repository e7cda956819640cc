// Percent-encoding of a text as one component of an address: every byte of its UTF-8 form other
// than the unreserved characters (letters, digits, '-', '.', '_', '~') becomes "%XX".
#pragma once

#include <string>
#include <string_view>

namespace frimble::WebUtility {

std::string EscapeString(std::string_view text);
// Decodes every "%XX" (either case); a '%' not followed by two hex digits stays as it is, and '+'
// stays a plus.
std::string UnescapeString(std::string_view text);

}  // namespace frimble::WebUtility
