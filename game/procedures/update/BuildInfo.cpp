/*
 * Turns JSON text into a BuildInfo, starting from the struct's defaults and overwriting a field
 * only when its key is present and of the right type.
 */
#include "game/procedures/update/BuildInfo.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace frimble {

namespace {

using Json = nlohmann::json;

// A missing key is a success that leaves `out` untouched; that is how the defaults survive.
bool ReadText(const Json& record, const char* key, std::string& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end())
        return true;
    if (!it->is_string()) {
        error = std::string("'") + key + "' is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const Json& record, const char* key, int& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end())
        return true;
    // The unsigned case is tested first and as uint64_t, since 18446744073709551615 read as
    // int64_t would turn into -1 and pass. So 2147483647 is accepted, 2147483648 is not, and 1.0
    // is refused as a floating-point number.
    if (!it->is_number_integer() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) ||
        (!it->is_number_unsigned() && (it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                       it->get<int64_t>() > std::numeric_limits<int32_t>::max()))) {
        error = std::string("'") + key + "' is not a 32-bit integer";
        return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

}  // namespace

std::optional<BuildInfo> BuildInfo::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value.
    Json record = Json::parse(text.begin(), text.end(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    BuildInfo info;
    // The chain stops at the first bad key, so `error` names that one and the half-filled record
    // is dropped.
    if (!ReadText(record, "GameVersion", info.GameVersion, error) ||
        !ReadInt(record, "InternalGameVersion", info.InternalGameVersion, error) ||
        !ReadText(record, "CheckVersionUrl", info.CheckVersionUrl, error) ||
        !ReadText(record, "WindowsAppUrl", info.WindowsAppUrl, error) ||
        !ReadText(record, "MacOSAppUrl", info.MacOSAppUrl, error) ||
        !ReadText(record, "IOSAppUrl", info.IOSAppUrl, error) ||
        !ReadText(record, "AndroidAppUrl", info.AndroidAppUrl, error))
        return std::nullopt;
    return info;
}

}  // namespace frimble
