// What a build knows of itself: its version text and internal version number, and the address
// of the version record its updatable resource mode asks for (empty in a packaged build).
#pragma once

#include <string>

namespace frimble {

struct BuildInfo {
    std::string GameVersion = "1.0";
    int InternalGameVersion = 1;
    std::string CheckVersionUrl;
};

}  // namespace frimble
