/*
 * Turns the text of a version record into a VersionInfo, or into a message naming what is wrong.
 * Parse checks the outer shape and reads key after key through small helpers, which share the
 * error text and stop at the first key that fails.
 */
#include "game/procedures/update/VersionInfo.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace frimble {

namespace {

using Json = nlohmann::json;

// The pointer leads into record and is valid as long as record is. A key whose value is null
// counts as present here and is refused by the type tests of the callers.
const Json* Field(const Json& record, const char* key, std::string& error) {
    auto it = record.find(key);
    if (it == record.end()) {
        error = std::string("'") + key + "' is missing";
        return nullptr;
    }
    return &*it;
}

bool ReadInt(const Json& record, const char* key, int& out, std::string& error, bool hash = false) {
    const Json* value = Field(record, key, error);
    if (!value)
        return false;
    const int64_t low = std::numeric_limits<int32_t>::min();
    const int64_t high =
        hash ? int64_t{std::numeric_limits<uint32_t>::max()} : std::numeric_limits<int32_t>::max();
    // An unsigned value above the int64 range would wrap when read as signed: 18446744073709551615
    // would read as -1 and pass the first tests. The last test compares it unsigned. A number
    // written as 1.0 is not an integer and is refused.
    if (!value->is_number_integer() || value->get<int64_t>() < low || value->get<int64_t>() > high ||
        (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(high))) {
        error = std::string("'") + key + "' is not a " + (hash ? "32-bit hash code" : "32-bit integer");
        return false;
    }
    // Keeps the low 32 bits, so both spellings of a hash code meet: 4294967295 and -1 are each
    // stored as -1.
    out = static_cast<int32_t>(static_cast<uint32_t>(value->get<int64_t>()));
    return true;
}

bool ReadText(const Json& record, const char* key, std::string& out, std::string& error) {
    const Json* value = Field(record, key, error);
    if (!value)
        return false;
    if (!value->is_string()) {
        error = std::string("'") + key + "' is not a text";
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace

std::optional<VersionInfo> VersionInfo::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    Json record = Json::parse(text.begin(), text.end(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    VersionInfo info;
    const Json* force = Field(record, "ForceUpdateGame", error);
    if (!force)
        return std::nullopt;
    if (!force->is_boolean()) {
        error = "'ForceUpdateGame' is not true or false";
        return std::nullopt;
    }
    info.ForceUpdateGame = force->get<bool>();
    if (!ReadText(record, "LatestGameVersion", info.LatestGameVersion, error) ||
        !ReadInt(record, "InternalGameVersion", info.InternalGameVersion, error) ||
        !ReadInt(record, "InternalResourceVersion", info.InternalResourceVersion, error) ||
        !ReadText(record, "UpdatePrefixUri", info.UpdatePrefixUri, error) ||
        !ReadInt(record, "VersionListLength", info.VersionListLength, error) ||
        !ReadInt(record, "VersionListHashCode", info.VersionListHashCode, error, true) ||
        !ReadInt(record, "VersionListCompressedLength", info.VersionListCompressedLength, error) ||
        !ReadInt(record, "VersionListCompressedHashCode", info.VersionListCompressedHashCode, error, true))
        return std::nullopt;
    return info;
}

}  // namespace frimble
