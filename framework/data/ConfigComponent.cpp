/*
 * Fills a name-to-text map from tab-separated text and answers typed lookups on it. ReadData gives
 * ReadDataAsset a callback that runs ParseData on the asset's bytes, and AddConfig puts single
 * entries into the same map. Values stay as text and are parsed again on each typed get, so a
 * value of the wrong kind loads without complaint and shows up only when GetBool, GetInt or
 * GetFloat asks for it. A name already present is refused, so loading the same names again needs
 * RemoveConfig or RemoveAllConfigs first.
 */
#include "framework/data/ConfigComponent.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/Text.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/data/ReadDataAsset.h"

namespace framework {

namespace {
constexpr size_t kColumnCount = 4;
constexpr size_t kNameColumn = 1;
constexpr size_t kValueColumn = 3;
}  // namespace

void ConfigComponent::ReadData(const std::string& assetName, int priority, ObjectRef userData) {
    ReadDataAsset<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>(
        *this, assetName, priority, std::move(userData),
        [this, assetName](const std::string& bytes, std::string& error) {
            if (ParseData(bytes, &error))
                return true;
            // ParseData has already put its reason in error, so the asset name is wrapped around
            // that text rather than replacing it.
            error = "Can not parse config '" + assetName + "': " + error;
            return false;
        });
}

bool ConfigComponent::ParseData(std::string_view text, std::string* error) {
    auto fail = [error](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    // Names seen in this text, kept apart from values_ so that a bad line adds nothing.
    std::unordered_map<std::string, std::string> parsed;
    Utility::Text::LineReader lines(text);
    std::string_view line;
    std::vector<std::string_view> columns;
    while (lines.Next(line)) {
        // Only the very first character counts: a line with a space before '#' is data and must
        // have four columns.
        if (line.empty() || line.front() == '#')
            continue;
        Utility::Text::Split(line, '\t', columns);
        if (columns.size() != kColumnCount)
            return fail(Log::Format("line {0} has {1} tab-separated columns instead of {2}: '{3}'.",
                                    lines.LineNumber(), columns.size(), kColumnCount, line));
        std::string name(columns[kNameColumn]);
        if (name.empty())
            return fail(Log::Format("line {0} has an empty config name.", lines.LineNumber()));
        // This catches names left by earlier reads or AddConfig; the emplace below catches repeats
        // within this text.
        if (HasConfig(name))
            return fail(Log::Format("line {0}: config '{1}' is already loaded.", lines.LineNumber(), name));
        if (!parsed.emplace(name, std::string(columns[kValueColumn])).second)
            return fail(Log::Format("line {0} repeats config '{1}'.", lines.LineNumber(), name));
    }
    // No name in parsed is in values_ at this point, so merge moves every entry over and leaves
    // none behind.
    values_.merge(parsed);
    return true;
}

bool ConfigComponent::AddConfig(const std::string& name, const std::string& value) {
    if (name.empty() || HasConfig(name))
        return false;
    values_.emplace(name, value);
    return true;
}

const std::string* ConfigComponent::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

template <class T>
T ConfigComponent::GetAs(const std::string& name, T fallback, bool (*parse)(std::string_view, T&),
                         const char* kind) const {
    const std::string* text = Find(name);
    T value = fallback;
    if (text && !parse(*text, value)) {
        Log::Warning("Config '{0}' value '{1}' is not {2}.", name, *text, kind);
        // A failed parse may already have written to value, so the untouched fallback goes back
        // instead.
        return fallback;
    }
    return value;
}

bool ConfigComponent::GetBool(const std::string& name, bool fallback) const {
    return GetAs(name, fallback, &Utility::Text::TryParseBool, "a bool");
}

int ConfigComponent::GetInt(const std::string& name, int fallback) const {
    return GetAs<int32_t>(name, fallback, &Utility::Text::TryParseInt, "an int");
}

float ConfigComponent::GetFloat(const std::string& name, float fallback) const {
    return GetAs(name, fallback, &Utility::Text::TryParseFloat, "a float");
}

// Any text is a valid string, so nothing is parsed or reported; a stored empty value comes back
// empty, not as the fallback.
std::string ConfigComponent::GetString(const std::string& name, const std::string& fallback) const {
    const std::string* text = Find(name);
    return text ? *text : fallback;
}

}  // namespace framework
