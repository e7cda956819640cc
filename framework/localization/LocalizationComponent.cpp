/*
 * Keeps a dictionary of strings by key and fills it from text that a replaceable helper parses.
 * ReadData loads an asset and hands its bytes to ParseData, which calls the current helper; the
 * helper adds entries back through AddRawString, and GetRawString looks them up. Until a helper is
 * installed, parsing fails with a logged error.
 */
#include "framework/localization/LocalizationComponent.h"

#include "framework/data/LoadDataEvents.h"
#include "framework/data/ReadDataAsset.h"

namespace framework {

bool DefaultLocalizationHelper::ParseData(LocalizationComponent& localization,
                                          const std::string& dictionaryString, const ObjectRef& userData) {
    (void)localization;
    (void)dictionaryString;
    (void)userData;
    Log::Error("No dictionary parser is installed: call LocalizationComponent::SetLocalizationHelper first.");
    return false;
}

LocalizationComponent::LocalizationComponent()
    : language_(SystemLanguage()), helper_(std::make_shared<DefaultLocalizationHelper>()) {}

void LocalizationComponent::SetLocalizationHelper(std::shared_ptr<ILocalizationHelper> helper) {
    // helper_ is never null, since the constructor and this fallback both supply a default;
    // ParseData relies on that and calls it unchecked.
    helper_ = helper ? std::move(helper) : std::make_shared<DefaultLocalizationHelper>();
}

void LocalizationComponent::ReadData(const std::string& dictionaryAssetName, int priority,
                                     ObjectRef userData) {
    // The asset name and user data are captured by value because the callback can run after this
    // call has returned.
    ReadDataAsset<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>(
        *this, dictionaryAssetName, priority, userData,
        [this, dictionaryAssetName, userData](const std::string& bytes, std::string& error) {
            if (ParseData(bytes, userData))
                return true;
            error = "Can not parse dictionary data of asset '" + dictionaryAssetName + "'.";
            return false;
        });
}

bool LocalizationComponent::ParseData(const std::string& dictionaryString, const ObjectRef& userData) {
    // The helper keeps a share of itself while it runs: it may install another helper.
    std::shared_ptr<ILocalizationHelper> helper = helper_;
    return helper->ParseData(*this, dictionaryString, userData);
}

bool LocalizationComponent::AddRawString(const std::string& key, const std::string& value) {
    if (key.empty())
        return false;
    // emplace leaves an existing entry alone, so the first value added for a key stays until it is
    // removed.
    return strings_.emplace(key, value).second;
}

std::string LocalizationComponent::GetRawString(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? NoKey(key) : it->second;
}

}  // namespace framework
