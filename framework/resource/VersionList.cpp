/*
 * Turns the JSON text of a version list into a VersionList and computes the CRC-32 its hash codes
 * are written in. Parse works from the outside in, and the Read helpers check each value's kind
 * and range before it is narrowed to its field. The first problem ends the parse with a reason for
 * the caller, so no partly read list comes out.
 */
#include "framework/resource/VersionList.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"

namespace framework {

namespace {
// Always false, so a check can report and leave in one statement; a null error only drops the
// reason.
bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// A whole number from `min` to `max`, read without a wrapping conversion (a JSON number above
// INT64_MAX is unsigned, and reading it as int64_t would turn it negative).
bool ReadWhole(const nlohmann::json& value, int64_t min, int64_t max, int64_t& out) {
    // False for fractions and for numbers in quotes: 3 passes, 3.0 and "3" do not.
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max))
        return false;
    out = value.get<int64_t>();
    return out >= min && out <= max;
}

bool ReadHash(const nlohmann::json& value, uint32_t& out) {
    int64_t n = 0;
    if (!ReadWhole(value, INT32_MIN, UINT32_MAX, n))
        return false;
    // The conversion wraps modulo 2^32, so both spellings of a hash meet: -1 and 4294967295 each
    // become 0xFFFFFFFF.
    out = static_cast<uint32_t>(n);
    return true;
}

bool ReadResource(const nlohmann::json& entry, size_t index, VersionList::Resource& out, std::string* error) {
    const std::string where = "resource " + std::to_string(index);
    if (!entry.is_object())
        return Fail(error, where + " is not an object");
    auto name = entry.find("name");
    auto length = entry.find("length");
    auto hash = entry.find("hashCode");
    if (name == entry.end() || !name->is_string())
        return Fail(error, where + " has no text 'name'");
    std::string reason;
    if (!engine::IsSafeAssetName(name->get<std::string>(), &reason))
        return Fail(error, where + " names a refused asset: " + reason);
    int64_t bytes = 0;
    if (length == entry.end() || !ReadWhole(*length, 0, INT32_MAX, bytes))
        return Fail(error, where + " has no usable 'length'");
    if (hash == entry.end() || !ReadHash(*hash, out.hashCode))
        return Fail(error, where + " has no usable 'hashCode'");
    out.name = name->get<std::string>();
    out.length = static_cast<int>(bytes);
    return true;
}
}  // namespace

std::optional<VersionList> VersionList::Parse(std::string_view text, std::string* error) {
    // The null callback and the false make malformed text come back as a discarded value instead
    // of an exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Fail(error, "the version list is not a JSON object");
        return std::nullopt;
    }
    VersionList list;
    auto version = json.find("internalResourceVersion");
    int64_t number = 0;
    if (version == json.end() || !ReadWhole(*version, INT32_MIN, INT32_MAX, number)) {
        Fail(error, "the version list has no whole-number 'internalResourceVersion' that fits an int");
        return std::nullopt;
    }
    list.internalResourceVersion = static_cast<int>(number);
    auto resources = json.find("resources");
    if (resources == json.end() || !resources->is_array()) {
        Fail(error, "the version list has no 'resources' list");
        return std::nullopt;
    }
    // An empty array is a valid list; one bad entry refuses the whole list.
    for (size_t i = 0; i < resources->size(); ++i) {
        Resource resource;
        if (!ReadResource((*resources)[i], i, resource, error))
            return std::nullopt;
        list.resources.push_back(std::move(resource));
    }
    return list;
}

uint32_t Crc32(std::string_view bytes) {
    // Built once, on the first call. Entry i is the remainder after shifting its eight bits out,
    // low bit first: 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace framework
