/*
 * Maps the Language enum to its stored names and back, and works out a language from locale text.
 * SystemLanguage reads three environment variables, LanguageFromEnvironment picks the one that
 * decides, and LanguageFromLocale cuts it into code, script, territory and modifier. Chinese,
 * Portuguese and Serbian are settled by their own rules first, and the remaining codes go through
 * a table. Nothing is cached or shared beyond the constant tables, so the functions can be called
 * in any order.
 */
#include "framework/core/Language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace framework {

namespace {
// Indexed by the enum's numeric value, so the order here must follow the order in Language
// exactly. The size is taken from Vietnamese, which therefore has to stay the last enumerator; a
// name too many fails to compile, while one too few leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Language::Vietnamese) + 1> kNames = {
    "Unspecified",
    "Afrikaans",
    "Albanian",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "ChineseSimplified",
    "ChineseTraditional",
    "Croatian",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "Georgian",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Macedonian",
    "Malayalam",
    "Norwegian",
    "Persian",
    "Polish",
    "PortugueseBrazil",
    "PortuguesePortugal",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "SerbianCyrillic",
    "SerbianLatin",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
};

// Language codes (ISO 639-1, with the old codes some systems still use) of the languages that need
// no territory or script to be told apart.
constexpr std::pair<std::string_view, Language> kCodes[] = {
    {"af", Language::Afrikaans},     {"sq", Language::Albanian},   {"ar", Language::Arabic},
    {"eu", Language::Basque},        {"be", Language::Belarusian}, {"bg", Language::Bulgarian},
    {"ca", Language::Catalan},       {"hr", Language::Croatian},   {"cs", Language::Czech},
    {"da", Language::Danish},        {"nl", Language::Dutch},      {"en", Language::English},
    {"et", Language::Estonian},      {"fo", Language::Faroese},    {"fi", Language::Finnish},
    {"fr", Language::French},        {"ka", Language::Georgian},   {"de", Language::German},
    {"el", Language::Greek},         {"he", Language::Hebrew},     {"iw", Language::Hebrew},
    {"hu", Language::Hungarian},     {"is", Language::Icelandic},  {"id", Language::Indonesian},
    {"in", Language::Indonesian},    {"it", Language::Italian},    {"ja", Language::Japanese},
    {"ko", Language::Korean},        {"lv", Language::Latvian},    {"lt", Language::Lithuanian},
    {"mk", Language::Macedonian},    {"ml", Language::Malayalam},  {"no", Language::Norwegian},
    {"nb", Language::Norwegian},     {"nn", Language::Norwegian},  {"fa", Language::Persian},
    {"pl", Language::Polish},        {"ro", Language::Romanian},   {"ru", Language::Russian},
    {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},     {"sl", Language::Slovenian},
    {"es", Language::Spanish},       {"sv", Language::Swedish},    {"th", Language::Thai},
    {"tr", Language::Turkish},       {"uk", Language::Ukrainian},  {"vi", Language::Vietnamese},
};

// Folds only A to Z and passes other bytes through, so the result does not depend on the C locale
// in force.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

std::string_view LanguageName(Language language) {
    auto index = static_cast<size_t>(language);
    // A value outside the enum reads as "Unspecified". A negative one becomes a huge size_t and
    // takes the same path.
    return index < kNames.size() ? kNames[index] : kNames[0];
}

// The comparison is case-sensitive. "Unspecified" is itself a valid name, so true does not mean
// that a real language was found.
bool TryParseLanguage(std::string_view name, Language& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<Language>(i);
            return true;
        }
    }
    return false;
}

Language LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the dashed form language[-Script][-REGION].
    std::string_view modifier;
    // The modifier comes off before the codeset because it stands last: cutting
    // "sr_RS.UTF-8@latin" at the dot first would lose "latin".
    if (size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (size_t dot = locale.find('.'); dot != std::string_view::npos)
        locale = locale.substr(0, dot);
    std::string parts[3];
    size_t count = 0;
    size_t start = 0;
    // "zh-Hant-TW" becomes "zh", "hant", "tw", and pieces after the third are ignored. When no
    // separator is left, start ends up past the size and stops the loop; an empty locale still
    // passes once and gives an empty code.
    while (count < 3 && start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos)
            end = locale.size();
        parts[count++] = Lower(locale.substr(start, end - start));
        start = end + 1;
    }
    const std::string& code = parts[0];
    // A four-letter second part is a script, a two-letter or three-digit one a territory.
    std::string script = parts[1].size() == 4 ? parts[1] : std::string();
    // A script pushes the territory one place along: "sr-Latn-RS" takes "rs" from the third part,
    // "pt_BR" takes "br" from the second.
    std::string territory = parts[1].size() == 4 ? parts[2] : parts[1];

    if (code == "zh") {
        if (script == "hant" || territory == "tw" || territory == "hk" || territory == "mo")
            return Language::ChineseTraditional;
        return Language::ChineseSimplified;
    }
    // Brazil has to be named; plain "pt" and other territories give the European form.
    if (code == "pt")
        return territory == "br" ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    // Latin script can arrive as a script part ("sr-Latn-RS") or as a modifier ("sr_RS@latin").
    // The modifier was not folded with the parts, hence the Lower here.
    if (code == "sr")
        return (script == "latn" || Lower(modifier) == "latin") ? Language::SerbianLatin
                                                                : Language::SerbianCyrillic;
    for (const auto& [isoCode, language] : kCodes)
        if (code == isoCode)
            return language;
    return Language::Unspecified;
}

Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first value that is neither null nor empty decides even when it names no known language:
    // LC_ALL "C" with LANG "fr_FR" gives Unspecified, not French.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            return LanguageFromLocale(value);
    return Language::Unspecified;
}

Language SystemLanguage() {
    return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace framework
