/*
 * Loads the strings of the current language from an XML dictionary text into the localization
 * component. The text is parsed, its root element is checked, and each dictionary whose language
 * matches has its entries added one by one. Layout faults are thrown internally and caught at the
 * end of ParseData, so callers see them as a warning and false.
 */
#include "game/shell/data/XmlLocalizationHelper.h"

#include <cstring>
#include <string_view>

#include <pugixml.hpp>

#include "framework/core/Log.h"

namespace frimble {

namespace {

// A layout fault: reported as the parse's exception text.
struct DictionaryFault {
    std::string message;
};

// The returned text belongs to the XML document and is valid only while that document lives.
const char* RequireAttribute(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        throw DictionaryFault{framework::Log::Format("element '{0}' at offset {1} has no attribute '{2}'",
                                                     element.name(), element.offset_debug(), name)};
    return attribute.value();
}

}  // namespace

bool XmlLocalizationHelper::ParseData(framework::LocalizationComponent& localization,
                                      const std::string& dictionaryString, const framework::ObjectRef&) {
    try {
        pugi::xml_document document;
        pugi::xml_parse_result result =
            document.load_buffer(dictionaryString.data(), dictionaryString.size());
        if (!result)
            throw DictionaryFault{framework::Log::Format("the text is not XML: {0} at offset {1}",
                                                         result.description(), result.offset)};
        pugi::xml_node root = document.document_element();
        if (!root || std::strcmp(root.name(), "Dictionaries") != 0)
            throw DictionaryFault{"there is no root element 'Dictionaries'"};

        const std::string_view language = framework::LanguageName(localization.GetLanguage());
        for (pugi::xml_node dictionary : root.children("Dictionary")) {
            // A string_view comparison matches characters, not pointers, and is case-sensitive.
            // The attribute is required even on dictionaries of other languages, so reaching one
            // without it fails the parse.
            if (RequireAttribute(dictionary, "Language") != language)
                continue;
            for (pugi::xml_node entry : dictionary.children("String")) {
                std::string key = RequireAttribute(entry, "Key");
                std::string value = RequireAttribute(entry, "Value");
                if (!localization.AddRawString(key, value)) {
                    framework::Log::Warning(
                        "Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
                    // Stops at the first refused entry. Strings added before it stay in the
                    // component, as nothing is rolled back here.
                    return false;
                }
            }
        }
        // Also reached when no dictionary matches the language, so true does not prove that
        // strings were added.
        return true;
    } catch (const DictionaryFault& fault) {
        framework::Log::Warning("Can not parse dictionary data with exception '{0}'.", fault.message);
        return false;
    }
}

}  // namespace frimble
