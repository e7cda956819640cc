// Finds a system font that covers both Latin and Simplified Chinese: asks fontconfig for a font of
// the language "zh-cn", then tries the paths where Debian's CJK font packages put theirs.
#pragma once

#include <string>
#include <vector>

namespace platform::sdl {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

struct FontSearch {
    bool useFontconfig = true;
    // Tried in order when fontconfig finds nothing; a collection is searched for a Simplified
    // Chinese face by family name.
    std::vector<std::string> knownPaths = DefaultKnownPaths();
    static std::vector<std::string> DefaultKnownPaths();
};

// Fills `font`; false with an error naming the package to install when no font is found.
bool FindCjkFont(const FontSearch& search, FontFile& font, std::string& error);

}  // namespace platform::sdl
