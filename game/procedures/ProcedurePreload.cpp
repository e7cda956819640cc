/*
 * Loads the config, the data tables and the dictionary, and moves to the menu scene when all of
 * them have arrived. Each request first enters its asset name in a map of flags as false and
 * passes this procedure as user data. A success event that carries the same user data turns the
 * flag true, and a failure event is only logged. The update checks the map every frame.
 * Subscriptions come before requests on entry and are dropped on leave.
 */
#include "game/procedures/ProcedurePreload.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/procedures/ProcedureChangeScene.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DataRows.h"

namespace frimble {

namespace Log = framework::Log;

namespace {
// Returns null for another event type or for a load that someone else started. The comparison
// works because every request below passes this procedure as its user data.
template <class TArgs>
const TArgs* AnswerTo(const framework::EventArgs& e, const ProcedurePreload* self) {
    const auto* args = dynamic_cast<const TArgs*>(&e);
    return args && args->UserData().template As<ProcedurePreload>() == self ? args : nullptr;
}
}  // namespace

// Both ids are remembered because Unsubscribe takes the event id as well as the subscription id.
void ProcedurePreload::Subscribe(int eventId, framework::EventHandler handler) {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        subscriptions_.emplace_back(eventId, events->Subscribe(eventId, std::move(handler)));
}

void ProcedurePreload::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    using namespace framework;
    // All six handlers are registered before PreloadResources runs, so even a load that answers at
    // once is noticed.
    Subscribe(LoadConfigSuccessEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadSuccess(e, "config"); });
    Subscribe(LoadConfigFailureEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadFailure(e, "config"); });
    Subscribe(LoadDataTableSuccessEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadSuccess(e, "data table"); });
    Subscribe(LoadDataTableFailureEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadFailure(e, "data table"); });
    Subscribe(LoadDictionarySuccessEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadSuccess(e, "dictionary"); });
    Subscribe(LoadDictionaryFailureEventArgs::EventId(),
              [this](const ObjectRef&, const EventArgs& e) { OnLoadFailure(e, "dictionary"); });
    // Flags from an earlier visit would count as finished loads, so the map is emptied before new
    // requests fill it.
    m_LoadedFlag.clear();
    PreloadResources();
}

void ProcedurePreload::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    // The handlers capture this procedure, so a late answer must not reach them after it has been
    // left.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        for (const auto& [eventId, subscription] : subscriptions_)
            events->Unsubscribe(eventId, subscription);
    subscriptions_.clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedurePreload::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // An empty map means nothing was requested and does not count as done, although any_of would
    // find no open flag in it. With the config and dictionary true but one table still false,
    // any_of returns true and the procedure waits.
    if (m_LoadedFlag.empty() ||
        std::any_of(m_LoadedFlag.begin(), m_LoadedFlag.end(), [](const auto& flag) { return !flag.second; }))
        return;
    // Safe to read only at this point: "Scene.Menu" comes from the config, whose own flag is among
    // those just checked.
    framework::ConfigComponent* config = GameEntry::Config.Get();
    procedureOwner.SetData<framework::VarInt32>("NextSceneId", config ? config->GetInt("Scene.Menu") : 0);
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

// Every name given here becomes one more flag to wait for, so a table added to kGameDataTableNames
// also delays the menu until it has loaded.
void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    for (std::string_view name : kGameDataTableNames)
        LoadDataTable(std::string(name));
    LoadDictionary("Default");
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
    std::string asset = AssetUtility::GetConfigAsset(configName, false);
    // The flag is set before ReadData. In the opposite order, a success raised during the call
    // would be overwritten with false and never be seen.
    m_LoadedFlag[asset] = false;
    if (framework::ConfigComponent* config = GameEntry::Config.Get())
        config->ReadData(asset, Constant::AssetPriority::ConfigAsset, framework::ObjectRef(this));
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
    std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag[asset] = false;
    // The extension gets the table name as well as the asset path. If the component is missing, no
    // load starts and the flag set above stays false.
    if (framework::DataTableComponent* tables = GameEntry::DataTable.Get())
        DataTableExtension::LoadDataTable(*tables, dataTableName, asset, framework::ObjectRef(this));
}

// Builds the asset path from the current language, which ProcedureLaunch has settled earlier.
// Without a localization component the path is made for English, but no read is started.
void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    std::string language(
        framework::LanguageName(localization ? localization->GetLanguage() : framework::Language::English));
    std::string asset = AssetUtility::GetDictionaryAsset(language, dictionaryName, false);
    m_LoadedFlag[asset] = false;
    if (localization)
        localization->ReadData(asset, Constant::AssetPriority::DictionaryAsset, framework::ObjectRef(this));
}

// Serves the three success events. The event's type decides which asset name is taken, while the
// text in what only selects the log message.
void ProcedurePreload::OnLoadSuccess(const framework::EventArgs& e, const char* what) {
    using namespace framework;
    // Points at the name held by the event, so it is valid only while the event is being handled;
    // the map makes its own copy of the key if it needs one.
    const std::string* asset = nullptr;
    if (auto* a = AnswerTo<LoadConfigSuccessEventArgs>(e, this))
        asset = &a->AssetName();
    else if (auto* b = AnswerTo<LoadDataTableSuccessEventArgs>(e, this))
        asset = &b->AssetName();
    else if (auto* c = AnswerTo<LoadDictionarySuccessEventArgs>(e, this))
        asset = &c->AssetName();
    if (!asset)
        return;
    // The name in the event must equal the path used as the key when the load was requested. A
    // different spelling would add a second entry and leave the first one false.
    m_LoadedFlag[*asset] = true;
    if (std::string_view(what) == "config")
        Log::Info("Load config '{0}' OK.", *asset);
    else if (std::string_view(what) == "data table")
        Log::Info("Load data table '{0}' OK.", *asset);
    else
        Log::Info("Load dictionary '{0}' OK.", *asset);
}

// Finds the asset and the message in the same way as OnLoadSuccess, but leaves the flag alone. A
// failed asset therefore stays false and keeps OnUpdate from going on to the menu.
void ProcedurePreload::OnLoadFailure(const framework::EventArgs& e, const char* what) {
    using namespace framework;
    const std::string* asset = nullptr;
    const std::string* error = nullptr;
    if (auto* a = AnswerTo<LoadConfigFailureEventArgs>(e, this)) {
        asset = &a->AssetName();
        error = &a->ErrorMessage();
    } else if (auto* b = AnswerTo<LoadDataTableFailureEventArgs>(e, this)) {
        asset = &b->AssetName();
        error = &b->ErrorMessage();
    } else if (auto* c = AnswerTo<LoadDictionaryFailureEventArgs>(e, this)) {
        asset = &c->AssetName();
        error = &c->ErrorMessage();
    }
    // asset and error are set together in each branch, so this one check also covers the use of
    // error below.
    if (!asset)
        return;
    if (std::string_view(what) == "config")
        Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.", *asset, *asset, *error);
    else if (std::string_view(what) == "data table")
        Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.", *asset, *asset,
                   *error);
    else
        Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", *asset, *asset,
                   *error);
}

}  // namespace frimble
