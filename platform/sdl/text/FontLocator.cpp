/*
 * Finds a font file, and the face inside it, that covers Simplified Chinese as well as Latin
 * letters. Fontconfig is asked first and its answer is checked; failing that, FreeType opens the
 * known paths in order and the first suitable face wins. The output font is written only on
 * success, so a rejected candidate leaves nothing behind in it.
 */
#include "platform/sdl/text/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <filesystem>
#include <memory>

namespace platform::sdl {

namespace {

constexpr const char* kLanguage = "zh-cn";
constexpr const char* kPackageHint = "install the Debian package fonts-noto-cjk";

// The font fontconfig prefers for the language, when that font really covers it (fontconfig always
// answers with its best match, which is a Latin-only font on a system without CJK fonts).
bool FindWithFontconfig(FontFile& font) {
    // This loads a separate configuration that the caller owns, hence the guard. The guard is
    // declared before the patterns so that it is destroyed after them.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return false;
    }
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configGuard(config, FcConfigDestroy);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcLangSet, decltype(&FcLangSetDestroy)> langs(FcLangSetCreate(), FcLangSetDestroy);
    if (!pattern || !langs) {
        return false;
    }
    FcLangSetAdd(langs.get(), reinterpret_cast<const FcChar8*>(kLanguage));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // with configured rules and defaults.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                  FcPatternDestroy);
    if (!match || result != FcResultMatch) {
        return false;
    }
    FcLangSet* matchLangs = nullptr;
    // Only an exact match counts. A font for another territory, such as zh-tw, yields
    // FcLangDifferentTerritory and is refused.
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &matchLangs) != FcResultMatch ||
        FcLangSetHasLang(matchLangs, reinterpret_cast<const FcChar8*>(kLanguage)) != FcLangEqual) {
        return false;
    }
    FcCharSet* chars = nullptr;
    // FontAtlas draws a whole text with one face, so a font without Latin letters would not do.
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch ||
        !FcCharSetHasChar(chars, 'A')) {
        return false;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return false;
    }
    // The result can be ignored: without an index in the pattern, index stays 0, the first face.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    font.path = reinterpret_cast<const char*>(file);
    font.faceIndex = index;
    return true;
}

// The face of a known file whose family is the Simplified Chinese one (collections hold the
// Japanese, Korean and Traditional Chinese faces too), else its first face with Han characters.
bool FindInFile(FT_Library library, const std::string& path, FontFile& font) {
    // With an error_code, a path that cannot be examined gives false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    FT_Face face = nullptr;
    // Index -1 opens the file just to learn how many faces it holds.
    if (FT_New_Face(library, path.c_str(), -1, &face) != 0) {
        return false;
    }
    const long count = face->num_faces;
    FT_Done_Face(face);
    int firstWithHan = -1;
    // Remembers the first usable face but keeps looking for a Simplified Chinese one. If faces 0
    // to 2 all have Han characters and only face 2 is named " SC", 0 is noted first and then
    // replaced by 2.
    for (long i = 0; i < count; ++i) {
        if (FT_New_Face(library, path.c_str(), i, &face) != 0) {
            continue;
        }
        const bool simplified = face->family_name && std::strstr(face->family_name, " SC") != nullptr;
        const bool hasHan = FT_Get_Char_Index(face, 0x4E2D) != 0 && FT_Get_Char_Index(face, 'A') != 0;
        // The family name belongs to the face, so both checks are finished before it is closed.
        FT_Done_Face(face);
        if (hasHan && simplified) {
            firstWithHan = int(i);
            break;
        }
        if (hasHan && firstWithHan < 0) {
            firstWithHan = int(i);
        }
    }
    if (firstWithHan < 0) {
        return false;
    }
    font.path = path;
    font.faceIndex = firstWithHan;
    return true;
}

}  // namespace

// The order is the order of preference, since the search stops at the first file that fits.
std::vector<std::string> FontSearch::DefaultKnownPaths() {
    return {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
}

bool FindCjkFont(const FontSearch& search, FontFile& font, std::string& error) {
    if (search.useFontconfig && FindWithFontconfig(font)) {
        return true;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        for (const std::string& path : search.knownPaths) {
            if (FindInFile(library, path, font)) {
                FT_Done_FreeType(library);
                return true;
            }
        }
        FT_Done_FreeType(library);
    }
    // Also reached when FreeType cannot start, in which case no known path was tried.
    error = std::string("No system font covers Simplified Chinese (fontconfig has none for the language ") +
            kLanguage + " and no known font file exists); " + kPackageHint;
    return false;
}

}  // namespace platform::sdl
