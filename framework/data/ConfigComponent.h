// The config store: named values read from a config asset. The text form: a line that begins with
// '#' is a comment, an empty line is skipped, every other line has exactly four tab-separated
// columns, the name in column 1 and the value in column 3 (columns 0 and 2 are not read). A read
// adds all of an asset's values or, on any bad line or repeated name, none. Results arrive as the
// queued events LoadConfigSuccessEventArgs / LoadConfigFailureEventArgs.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/ObjectRef.h"

namespace framework {

class ConfigComponent final : public FrameworkComponent {
public:
    void ReadData(const std::string& assetName, ObjectRef userData = {}) {
        ReadData(assetName, 0, std::move(userData));
    }
    void ReadData(const std::string& assetName, int priority, ObjectRef userData);
    // Parses config text at once; false (with the reason in `error`) adds nothing.
    bool ParseData(std::string_view text, std::string* error = nullptr);

    bool HasConfig(const std::string& name) const { return values_.count(name) > 0; }
    // False for an empty name or one already present.
    bool AddConfig(const std::string& name, const std::string& value);
    bool RemoveConfig(const std::string& name) { return values_.erase(name) > 0; }
    void RemoveAllConfigs() { values_.clear(); }
    size_t Count() const { return values_.size(); }

    // The value as that kind, or `fallback` for a missing name or a value of another kind (reported).
    bool GetBool(const std::string& name, bool fallback = false) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    std::string GetString(const std::string& name, const std::string& fallback = {}) const;

private:
    const std::string* Find(const std::string& name) const;
    template <class T>
    T GetAs(const std::string& name, T fallback, bool (*parse)(std::string_view, T&), const char* kind) const;

    std::unordered_map<std::string, std::string> values_;
};

}  // namespace framework
