/*
 * Cuts the text at underscores and turns each piece into an int, giving up at the first bad one.
 * Parse does the cutting and the error message; ParseInt trims a piece and demands that the whole
 * of it is a number.
 */
#include "game/run/level/LevelEntityIdText.h"

#include <charconv>

#include "framework/core/Log.h"

namespace frimble::LevelEntityIdText {

namespace {

std::string_view Trim(std::string_view piece) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = piece.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return piece.substr(first, piece.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> ParseInt(std::string_view piece) {
    piece = Trim(piece);
    // `std::from_chars` takes a minus sign but no plus, so one leading plus is dropped.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [stop, error] = std::from_chars(piece.data(), end, value);
    // `stop` must reach the end, so "702x" is refused although 702 was read. A number too large
    // for an int sets `error`.
    if (piece.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> Parse(std::string_view text) {
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        const size_t split = text.find('_', start);
        // The last piece has no underscore behind it, and `npos` as length takes the rest. Empty
        // text is a single empty piece and is refused.
        const std::string_view piece =
            text.substr(start, split == std::string_view::npos ? split : split - start);
        std::optional<int> id = ParseInt(piece);
        if (!id) {
            framework::Log::Error(
                "Level road ids '{0}': '{1}' is not a decimal integer; the level is not built.",
                std::string(text), std::string(piece));
            return std::nullopt;
        }
        ids.push_back(*id);
        if (split == std::string_view::npos)
            return ids;
        start = split + 1;
    }
}

}  // namespace frimble::LevelEntityIdText
