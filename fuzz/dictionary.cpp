// Dictionaries: the game's XML dictionary parser, in each language the game ships.
#include <memory>
#include <string>

#include "framework/localization/LocalizationComponent.h"
#include "fuzz/FrameworkObject.h"
#include "fuzz/FuzzSupport.h"
#include "game/shell/data/XmlLocalizationHelper.h"

// One localization component serves every input, so its strings are removed before each parse and
// again at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FrameworkObject* framework = [] {
        fuzz::QuietLogs();
        auto* object = new fuzz::FrameworkObject();
        object->root.AddComponent<framework::LocalizationComponent>().SetLocalizationHelper(
            std::make_shared<frimble::XmlLocalizationHelper>());
        return object;
    }();
    auto& localization = *framework->root.GetComponent<framework::LocalizationComponent>();
    const std::string text(fuzz::AsText(data, size));
    for (framework::Language language :
         {framework::Language::English, framework::Language::ChineseSimplified}) {
        // The language is set before the parse, and the same text is read once for each. Removing
        // the strings in between keeps the second parse from meeting keys left by the first.
        localization.SetLanguage(language);
        localization.RemoveAllRawStrings();
        // The result is not looked at: a refused dictionary is as acceptable here as one that was
        // read.
        localization.ParseData(text);
    }
    localization.RemoveAllRawStrings();
    return 0;
}
