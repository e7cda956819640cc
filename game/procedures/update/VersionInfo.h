// The version record the update server sends, as JSON whose keys are the property names:
//
//   {"ForceUpdateGame": false, "LatestGameVersion": "1.2", "InternalGameVersion": 12,
//    "InternalResourceVersion": 4, "UpdatePrefixUri": "https://cdn.example/frimble/4",
//    "VersionListLength": 512, "VersionListHashCode": 1234, "VersionListCompressedLength": 512,
//    "VersionListCompressedHashCode": 1234}
//
// Every key must be there with its type; hash codes may be written signed or unsigned (32 bits).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frimble {

struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int InternalGameVersion = 0;
    int InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    int VersionListLength = 0;
    int VersionListHashCode = 0;
    int VersionListCompressedLength = 0;
    int VersionListCompressedHashCode = 0;

    // nullopt, with `error` saying why, for text that is not a version record.
    static std::optional<VersionInfo> Parse(std::string_view text, std::string& error);
};

}  // namespace frimble
