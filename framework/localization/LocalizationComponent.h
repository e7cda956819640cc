// The localization manager: the current language (the device language to begin with) and the
// dictionary of raw strings by key. Dictionary assets are read asynchronously and parsed by a
// replaceable helper (the game installs its own dictionary parser); results arrive as the queued
// LoadDictionarySuccessEventArgs / LoadDictionaryFailureEventArgs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/Language.h"
#include "framework/core/Log.h"
#include "framework/core/ObjectRef.h"

namespace framework {

class LocalizationComponent;

// Turns dictionary text into raw strings, adding them through AddRawString.
class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;
    virtual bool ParseData(LocalizationComponent& localization, const std::string& dictionaryString,
                           const ObjectRef& userData) = 0;
};

// What the framework does without the game's parser: nothing, and says so.
class DefaultLocalizationHelper final : public ILocalizationHelper {
public:
    bool ParseData(LocalizationComponent& localization, const std::string& dictionaryString,
                   const ObjectRef& userData) override;
};

class LocalizationComponent final : public FrameworkComponent {
public:
    LocalizationComponent();

    Language GetLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }
    Language GetSystemLanguage() const { return SystemLanguage(); }

    // Null restores the default helper.
    void SetLocalizationHelper(std::shared_ptr<ILocalizationHelper> helper);

    void ReadData(const std::string& dictionaryAssetName, ObjectRef userData = {}) {
        ReadData(dictionaryAssetName, 0, std::move(userData));
    }
    void ReadData(const std::string& dictionaryAssetName, int priority, ObjectRef userData);
    // Parses dictionary text at once through the helper.
    bool ParseData(const std::string& dictionaryString, const ObjectRef& userData = {});

    // False for an empty key or one already present.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return strings_.count(key) > 0; }
    // The raw string, or the marker "<NoKey>key" when there is none.
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return strings_.erase(key) > 0; }
    void RemoveAllRawStrings() { strings_.clear(); }
    size_t DictionaryCount() const { return strings_.size(); }

    // The raw string with "{0}", "{1}"... filled from the arguments; "<NoKey>key" for a missing key.
    template <class... A>
    std::string GetString(const std::string& key, const A&... args) const {
        auto it = strings_.find(key);
        if (it == strings_.end())
            return NoKey(key);
        if constexpr (sizeof...(A) == 0)
            return it->second;
        else
            return Log::Format(it->second, args...);
    }

private:
    static std::string NoKey(const std::string& key) { return "<NoKey>" + key; }

    Language language_;
    std::shared_ptr<ILocalizationHelper> helper_;
    std::unordered_map<std::string, std::string> strings_;
};

}  // namespace framework
