// Languages the game can be shown in, their names (as stored in the settings and used in asset
// paths) and the device language read from the locale.
#pragma once

#include <string_view>

namespace framework {

enum class Language {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerboCroatian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "ChineseSimplified" for Language::ChineseSimplified; "Unspecified" for Unspecified.
std::string_view LanguageName(Language language);
// The language of that exact name; false (and `out` untouched) for any other text.
bool TryParseLanguage(std::string_view name, Language& out);

// The language of a locale name such as "zh_CN.UTF-8", "en_GB", "sr_RS@latin" or "pt-BR":
// Chinese by script or territory (Hans, CN, SG: simplified; Hant, TW, HK, MO: traditional; no
// territory: simplified), Portuguese by territory, the others by language code; Unspecified for
// "C", "POSIX", an empty name or a language not in the list.
Language LanguageFromLocale(std::string_view locale);
// The first set of LC_ALL, LC_MESSAGES and LANG decides, as the C library would.
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
// The device language, from this process's environment.
Language SystemLanguage();

}  // namespace framework
