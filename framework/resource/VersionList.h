// The resource version list of the updatable mode: the resource version and, for every resource
// that can be updated, its asset name, byte length and CRC-32 hash code. Its file form is JSON:
//
//   {"internalResourceVersion": 3,
//    "resources": [{"name": "Assets/GameMain/Configs/DefaultConfig.txt", "length": 120,
//                   "hashCode": 1234567890}]}
//
// Hash codes are the CRC-32 of the bytes, written as a signed or unsigned 32-bit number. The local
// update folder sends files uncompressed, so the compressed length and hash equal the plain ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct VersionList {
    struct Resource {
        std::string name;
        int length = 0;
        uint32_t hashCode = 0;
    };
    int internalResourceVersion = 0;
    std::vector<Resource> resources;

    // nullopt with `error` set for text that is not a version list (or names a refused asset).
    static std::optional<VersionList> Parse(std::string_view text, std::string* error = nullptr);
};

// CRC-32 (the zlib polynomial) of the bytes.
uint32_t Crc32(std::string_view bytes);

}  // namespace framework
