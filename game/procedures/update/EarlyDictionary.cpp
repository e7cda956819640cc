/*
 * Reads the "Default" dictionary ahead of the preload and tracks whether the answer has come. Read
 * subscribes and raises pending_, OnAnswer lowers it and unsubscribes, and ReadyForPreload holds
 * the update path back until then.
 */
#include "game/procedures/update/EarlyDictionary.h"

#include <string>

#include "framework/data/LoadDataEvents.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void EarlyDictionary::Read() {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    if (!localization || pending_)
        return;
    using namespace framework;
    subscriptions_.Add(LoadDictionarySuccessEventArgs::EventId(),
                       [this](const ObjectRef&, const EventArgs& e) { OnAnswer(e); });
    subscriptions_.Add(LoadDictionaryFailureEventArgs::EventId(),
                       [this](const ObjectRef&, const EventArgs& e) { OnAnswer(e); });
    // Raised before the request, so that an answer arriving inside ReadData would not be
    // overwritten.
    pending_ = true;
    const std::string language(LanguageName(localization->GetLanguage()));
    localization->ReadData(AssetUtility::GetDictionaryAsset(language, "Default", false),
                           Constant::AssetPriority::DictionaryAsset, ObjectRef(this));
}

void EarlyDictionary::OnAnswer(const framework::EventArgs& e) {
    using namespace framework;
    const auto* success = dynamic_cast<const LoadDictionarySuccessEventArgs*>(&e);
    const auto* failure = dynamic_cast<const LoadDictionaryFailureEventArgs*>(&e);
    // The handler is subscribed to these two events alone, so when `success` is null `failure` is
    // not.
    const ObjectRef& userData = success ? success->UserData() : failure->UserData();
    // Other dictionary loads raise the same events; only the one that carries this object counts.
    if (userData.As<EarlyDictionary>() != this)
        return;
    // A failure ends the wait as well, so a missing dictionary does not hold up the preload.
    pending_ = false;
    subscriptions_.Clear();
}

void EarlyDictionary::Forget() {
    if (framework::LocalizationComponent* localization = GameEntry::Localization.Get())
        localization->RemoveAllRawStrings();
}

// Not a plain query: returning true also drops the strings, so call it only when the change to the
// preload follows at once.
bool ReadyForPreload() {
    framework::ProcedureComponent* procedures = GameEntry::Procedure.Get();
    ProcedureSplash* splash = procedures ? procedures->GetProcedure<ProcedureSplash>() : nullptr;
    if (splash && splash->Dictionary().Pending())
        return false;
    EarlyDictionary::Forget();
    return true;
}

}  // namespace frimble
