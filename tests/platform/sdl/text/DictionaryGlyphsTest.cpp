/*
 * Checks that the system font can draw the game's localized text. A small scanner pulls key and
 * value pairs out of a dictionary file, decodes the entities and asks a FontAtlas how many glyphs
 * each value lacks, which yields the keys to report. One test proves on a temporary file that the
 * scan does catch an unshowable string; the other runs it over the project's own English and
 * Simplified Chinese dictionaries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/text/TextLayout.h"
#include "testing/engine/TempFolder.h"

namespace {

// The Value attributes of the <String> entries of a dictionary file, entities decoded. Enough XML for
// the dictionaries' one-element-a-line layout; the loader proper is the framework's.
std::vector<std::pair<std::string, std::string>> DictionaryValues(const std::string& xml) {
    auto attribute = [](const std::string& element, const char* name) {
        // The leading space keeps "Key" from matching the tail of a longer name such as "SubKey".
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = element.find(key);
        if (at == std::string::npos) {
            return std::string();
        }
        const size_t start = at + key.size();
        return element.substr(start, element.find('"', start) - start);
    };
    auto decode = [](std::string s) {
        // "&amp;" comes last: decoded first, "&amp;lt;" would become "&lt;" and then "<", instead
        // of the literal text "&lt;".
        const std::pair<const char*, const char*> entities[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#10;", "\n"}, {"&amp;", "&"}};
        for (const auto& [from, to] : entities) {
            // Resuming one past the replacement keeps a decoded "&" from being read again:
            // "&amp;amp;" ends as "&amp;", not "&".
            for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) {
                s.replace(at, std::string(from).size(), to);
            }
        }
        return s;
    };
    std::vector<std::pair<std::string, std::string>> values;
    for (size_t at = xml.find("<String"); at != std::string::npos; at = xml.find("<String", at + 1)) {
        // The element ends at the first '>', so a value may hold that character only as "&gt;".
        const std::string element = xml.substr(at, xml.find('>', at) - at);
        values.emplace_back(attribute(element, "Key"), decode(attribute(element, "Value")));
    }
    return values;
}

// The keys of the strings of a dictionary file that the font cannot show completely.
std::vector<std::string> KeysWithMissingGlyphs(const platform::sdl::FontAtlas& font,
                                               const std::filesystem::path& file, int& strings) {
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which gives no keys and adds nothing to
    // the count. Callers therefore have to check the count or the file's existence as well.
    text << std::ifstream(file).rdbuf();
    std::vector<std::string> bad;
    for (const auto& [key, value] : DictionaryValues(text.str())) {
        ++strings;
        if (font.CountMissingGlyphs(value) != 0) {
            bad.push_back(key);
        }
    }
    return bad;
}

}  // namespace

TEST(DictionaryGlyphs, TheScanFindsAStringTheFontCannotShow) {
    std::string error;
    auto font = platform::sdl::FontAtlas::Create(error);
    ASSERT_NE(font, nullptr) << error;
    engine::fixture::TempFolder folder("frimble-dictionary-");
    const auto file = folder / "dictionary.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scan reads it.
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dictionaries>\n"
                           "  <Dictionary Language=\"ChineseSimplified\">\n"
                           "    <String Key=\"Menu.Start\" Value=\"开始游戏\" />\n"
                           "    <String Key=\"Shop.Price\" Value=\"&lt;sprite=0&gt; {0}\" />\n"
                           "    <String Key=\"Broken\" Value=\"\xF4\x8F\xBF\xBD\" />\n"
                           "  </Dictionary>\n</Dictionaries>\n";
    int strings = 0;
    EXPECT_EQ(KeysWithMissingGlyphs(*font, file, strings), std::vector<std::string>{"Broken"});
    // The count shows that the two good entries were scanned too, and not skipped.
    EXPECT_EQ(strings, 3);
}

TEST(DictionaryGlyphs, EveryDictionaryStringHasGlyphsInTheSystemFont) {
    std::string error;
    auto font = platform::sdl::FontAtlas::Create(error);
    ASSERT_NE(font, nullptr) << error;
    const auto root = std::filesystem::path(FRIMBLE_SOURCE_DIR) / "Assets/GameMain/Localization";
    int checked = 0;
    for (const char* language : {"English", "ChineseSimplified"}) {
        const auto file = root / language / "Dictionaries/Default.xml";
        if (!std::filesystem::exists(file)) {
            ADD_FAILURE() << "the " << language << " dictionary is missing: " << file;
            continue;
        }
        // Comparing with an empty list makes a failure print the offending keys. The count in
        // checked runs on across both languages.
        EXPECT_EQ(KeysWithMissingGlyphs(*font, file, checked), std::vector<std::string>{}) << language;
    }
    // Until the dictionaries exist, the labels they will hold.
    for (const char* fixture :
         {"开始游戏 皮肤 设置 金币 下一关 领取 解锁进度 恭喜！你解锁了新的皮肤，快去试试吧。",
          "Tap to Start, Skins, Settings, Coins, Next Level, Claim, Unlock progress: 40%"}) {
        EXPECT_EQ(font->CountMissingGlyphs(fixture), 0) << fixture;
    }
    if (checked == 0) {
        ADD_FAILURE() << "no dictionaries under " << root;
    }
}
