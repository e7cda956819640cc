/*
 * Reads the two built-in text assets and passes their contents on: the build record into
 * m_BuildInfo, the dictionary into the localization manager. Both take the same path, from an Init
 * method through ReadText and the asset loader to a handler given as a member pointer. A failed
 * read reaches the handler as empty text, so each handler has one branch for missing and empty
 * alike.
 */
#include "game/procedures/update/BuiltinDataComponent.h"

#include "engine/core/Object.h"
#include "framework/base/BaseComponent.h"
#include "framework/core/Log.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;

namespace {
constexpr int kTextAssetPriority = 0;
}  // namespace

void BuiltinDataComponent::InitBuildInfo() {
    ReadText(m_BuildInfoTextAsset, &BuiltinDataComponent::OnBuildInfoText);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    ReadText(m_DefaultDictionaryTextAsset, &BuiltinDataComponent::OnDefaultDictionaryText);
}

void BuiltinDataComponent::ReadText(const std::string& asset,
                                    void (BuiltinDataComponent::*done)(const std::string&)) {
    framework::BaseComponent* base = GameEntry::Base.Get();
    if (asset.empty() || !base) {
        (this->*done)({});
        return;
    }
    // The loader may answer after the component is gone; the weak reference then yields null and
    // the answer is dropped.
    engine::WeakRef<BuiltinDataComponent> self = this;
    base->GetAssetLoader()(asset, kTextAssetPriority,
                           [self, asset, done](bool ok, std::string bytes, std::string error) {
                               BuiltinDataComponent* component = self.Get();
                               if (!component)
                                   return;
                               if (!ok)
                                   Log::Debug("The text asset '{0}' can not be read: {1}.", asset, error);
                               (component->*done)(ok ? bytes : std::string());
                           });
}

void BuiltinDataComponent::OnBuildInfoText(const std::string& text) {
    if (text.empty()) {
        Log::Info("Build info can not be found or empty.");
        return;
    }
    std::string error;
    // The type is written in full because the member function BuildInfo() hides its name here;
    // before `::` functions are ignored, so BuildInfo::Parse still finds the type.
    std::optional<::frimble::BuildInfo> info = BuildInfo::Parse(text, error);
    if (!info) {
        Log::Warning("Parse build info failure.");
        Log::Debug("The build record '{0}' is refused: {1}.", m_BuildInfoTextAsset, error);
        return;
    }
    // The whole record is replaced: a key the text leaves out returns to the struct's default, not
    // to the earlier value.
    m_BuildInfo = std::move(*info);
}

void BuiltinDataComponent::OnDefaultDictionaryText(const std::string& text) {
    if (text.empty()) {
        Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    if (!localization || !localization->ParseData(text))
        Log::Warning("Parse default dictionary failure.");
}

}  // namespace frimble
