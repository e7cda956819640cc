/*
 * Holds the settings as one JSON object in memory and loads it on first use. Getters go through
 * Find() and setters through Put(), and both load first, so a change is made on top of the file's
 * values. Changes stay in memory until Save() hands the whole object to SettingFile, which deals
 * with damaged files and backups.
 */
#include "framework/data/SettingComponent.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace framework {

// A relative or empty XDG_DATA_HOME is passed over, so the folder does not depend on the working
// directory unless HOME is missing too.
std::filesystem::path SettingComponent::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "frimble";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "frimble";
    return std::filesystem::path("frimble-data");
}

// SetDataFolder() replaces the object returned here, so do not keep the reference across that
// call.
SettingFile& SettingComponent::file() {
    if (!file_)
        file_ = std::make_unique<SettingFile>(DefaultDataFolder());
    return *file_;
}

// Changes not yet saved are lost. Clearing loaded_ is what makes the next access read from the new
// folder.
void SettingComponent::SetDataFolder(std::filesystem::path folder) {
    file_ = std::make_unique<SettingFile>(std::move(folder));
    settings_ = nlohmann::json::object();
    loaded_ = false;
}

std::filesystem::path SettingComponent::DataFolder() const {
    return file_ ? file_->Folder() : DefaultDataFolder();
}

void SettingComponent::Start() {
    EnsureLoaded();
}

void SettingComponent::EnsureLoaded() {
    if (!loaded_)
        Load();
}

bool SettingComponent::Load() {
    settings_ = file().Load();
    loaded_ = true;
    return true;
}

// Loading first matters: without it, a save before any other use would write an empty object over
// the stored settings.
bool SettingComponent::Save() {
    EnsureLoaded();
    return file().Save(settings_);
}

// The pointer leads into settings_, so use it before the next change or load.
const nlohmann::json* SettingComponent::Find(const std::string& key) {
    EnsureLoaded();
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : &*it;
}

void SettingComponent::ReportKind(const std::string& key, const char* kind) const {
    Log::Warning("Setting '{0}' is not a {1}; the default is used.", key, kind);
}

// Without the load, a value set before first use would be overwritten when the file is read later.
void SettingComponent::Put(const std::string& key, nlohmann::json value) {
    EnsureLoaded();
    settings_[key] = std::move(value);
}

bool SettingComponent::HasSetting(const std::string& key) {
    return Find(key) != nullptr;
}

bool SettingComponent::RemoveSetting(const std::string& key) {
    EnsureLoaded();
    return settings_.erase(key) > 0;
}

// The load looks needless but marks the store as loaded; otherwise the next access would read the
// file and bring the old settings back. The file itself keeps them until Save().
void SettingComponent::RemoveAllSettings() {
    EnsureLoaded();
    settings_ = nlohmann::json::object();
}

size_t SettingComponent::Count() {
    EnsureLoaded();
    return settings_.size();
}

std::vector<std::string> SettingComponent::GetAllSettingNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (auto& [key, value] : settings_.items())
        names.push_back(key);
    return names;
}

bool SettingComponent::GetBool(const std::string& key, bool fallback) {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    // There is no conversion between kinds: a stored 1 is reported and the fallback is returned.
    if (!value->is_boolean()) {
        ReportKind(key, "bool");
        return fallback;
    }
    return value->get<bool>();
}

void SettingComponent::SetBool(const std::string& key, bool value) {
    Put(key, value);
}

int SettingComponent::GetInt(const std::string& key, int fallback) {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    // Whole numbers written as floats are accepted, so 3.0 reads as 3. A value such as 3.5 or
    // 3000000000 falls through to the report and the fallback.
    if (value->is_number_integer()) {
        int64_t number = value->get<int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    } else if (value->is_number_float()) {
        double number = value->get<double>();
        if (number == std::floor(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    ReportKind(key, "int");
    return fallback;
}

void SettingComponent::SetInt(const std::string& key, int value) {
    Put(key, value);
}

float SettingComponent::GetFloat(const std::string& key, float fallback) {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    // Integers pass too, so a value stored by SetInt() as 5 reads as 5.0.
    if (!value->is_number()) {
        ReportKind(key, "float");
        return fallback;
    }
    return static_cast<float>(value->get<double>());
}

void SettingComponent::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Setting '{0}' can not hold the float {1}; it is not changed.", key, value);
        return;
    }
    // Kept as the shortest decimal that reads back as this float, so 0.3 stays 0.3 in the file.
    char text[32];
    // Widening 0.3f directly would store about 0.3000000119. Printing it as a float gives "0.3",
    // which is then read back as a double. to_chars writes no terminator, so result.ptr marks the
    // end.
    auto result = std::to_chars(text, text + sizeof(text), value);
    double shortest = value;
    std::from_chars(text, result.ptr, shortest);
    Put(key, shortest);
}

// Leaves `out` untouched when it answers false. `kind` serves only the warning, since texts and
// objects are both stored as strings.
bool SettingComponent::FindText(const std::string& key, const char* kind, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (!value)
        return false;
    if (!value->is_string()) {
        ReportKind(key, kind);
        return false;
    }
    out = value->get<std::string>();
    return true;
}

std::string SettingComponent::GetString(const std::string& key, const std::string& fallback) {
    std::string text;
    return FindText(key, "text", text) ? text : fallback;
}

void SettingComponent::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

}  // namespace framework
