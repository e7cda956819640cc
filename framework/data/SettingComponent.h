// The settings store: named values (bool, int, float, text, and objects as their JSON text) that
// survive launches, kept in settings.json in the data folder. Values are read from the file when the
// store is first used (or starts); Save() writes the whole store at once (see SettingFile). Keys and
// texts are UTF-8. A getter answers its default for a missing key, and for a value of another kind
// (reporting that misuse).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/Json.h"
#include "framework/core/Log.h"
#include "framework/data/SettingFile.h"

namespace framework {

class SettingComponent final : public FrameworkComponent {
public:
    // $XDG_DATA_HOME/frimble, else $HOME/.local/share/frimble, else ./frimble-data.
    static std::filesystem::path DefaultDataFolder();

    // Where settings.json lives; setting it drops what is in memory, and the next use reads from there.
    void SetDataFolder(std::filesystem::path folder);
    std::filesystem::path DataFolder() const;
    // Reads the file again, replacing what is in memory.
    bool Load();
    bool Save();

    bool HasSetting(const std::string& key);
    bool RemoveSetting(const std::string& key);
    void RemoveAllSettings();
    size_t Count();
    std::vector<std::string> GetAllSettingNames();

    bool GetBool(const std::string& key, bool fallback = false);
    void SetBool(const std::string& key, bool value);
    int GetInt(const std::string& key, int fallback = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = {});
    void SetString(const std::string& key, const std::string& value);

    // Objects are kept as their JSON text, through the framework's JSON facility.
    template <class T>
    T GetObject(const std::string& key, T fallback = T{}) {
        std::string text;
        if (!FindText(key, "object", text))
            return fallback;
        T value;
        if (!Utility::Json::TryToObject<T>(text, value)) {
            Log::Error("Setting '{0}' holds no readable object ('{1}'); the default is used.", key, text);
            return fallback;
        }
        return value;
    }
    template <class T>
    void SetObject(const std::string& key, const T& object) {
        SetString(key, Utility::Json::ToJson(object));
    }

    // The file behind the store: whether it saves, StopSaving(), and the save hook of the tests.
    SettingFile& file();

protected:
    void Start() override;

private:
    void EnsureLoaded();
    const nlohmann::json* Find(const std::string& key);
    void Put(const std::string& key, nlohmann::json value);
    bool FindText(const std::string& key, const char* kind, std::string& out);
    void ReportKind(const std::string& key, const char* kind) const;

    std::unique_ptr<SettingFile> file_;
    nlohmann::json settings_ = nlohmann::json::object();
    bool loaded_ = false;
};

}  // namespace framework
