// What a build knows of itself: its version text and internal version number, the address of the
// version record its updatable resource mode asks for (empty in a packaged build), and the store
// page of the game on each platform. Read from JSON whose keys are the property names:
//
//   {"GameVersion": "1.0.0", "InternalGameVersion": 1, "CheckVersionUrl": "",
//    "WindowsAppUrl": "", "MacOSAppUrl": "", "IOSAppUrl": "", "AndroidAppUrl": ""}
//
// A key left out keeps the value below; a key with a value of the wrong type refuses the record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frimble {

struct BuildInfo {
    std::string GameVersion = "1.0";
    int InternalGameVersion = 1;
    std::string CheckVersionUrl;
    // Braced, so that a designated initialiser may leave the store pages out.
    std::string WindowsAppUrl{};
    std::string MacOSAppUrl{};
    std::string IOSAppUrl{};
    std::string AndroidAppUrl{};

    // nullopt, with `error` saying why, for text that is not a build record.
    static std::optional<BuildInfo> Parse(std::string_view text, std::string& error);
};

}  // namespace frimble
