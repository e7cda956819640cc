/*
 * Runs the download step of the start-up from entry to hand-over. OnEnter takes the expected count
 * and byte total out of the procedure data, subscribes to the update events and starts the update.
 * The events then keep a list with one entry per resource name, and RefreshProgress sums that list
 * for the screen. The screen template loads through its own callback, so progress can run ahead of
 * it. The completion callback just raises a flag and logs; OnUpdate, which has the procedure
 * owner, makes the change of state.
 */
#include "game/procedures/update/ProcedureUpdateResources.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/download/DownloadComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateEvents.h"
#include "game/procedures/ProcedurePreload.h"
#include "game/procedures/update/EarlyDictionary.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UpdateResourceForm.h"

namespace frimble {

namespace Log = framework::Log;

// Each unit is 1024 of the one before, and the loop climbs while the value reaches the next: 1536
// stays at unit 0 and gives "1.50 KB", 1048576 moves to unit 1 and gives "1.00 MB". A value below
// 1024, negative ones included, is printed whole in bytes.
std::string ProcedureUpdateResources::GetByteLengthString(int64_t byteLength) {
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (byteLength < 1024)
        return std::to_string(byteLength) + " Bytes";
    int unit = 0;
    // The bound on unit keeps the index inside kUnits and the shift at 60 or less, which a signed
    // 64-bit value can still hold.
    while (unit < 5 && byteLength >= (int64_t{1} << (10 * (unit + 2))))
        ++unit;
    const float quotient =
        static_cast<float>(static_cast<double>(byteLength) / double(int64_t{1} << (10 * (unit + 1))));
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %s", static_cast<double>(quotient), kUnits[unit]);
    return text;
}

void ProcedureUpdateResources::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    m_UpdateResourcesComplete = false;
    // Both values are removed from the procedure data once read, so a later entry can't pick up
    // the totals of an earlier run. A missing value counts as 0.
    m_UpdateCount = procedureOwner.GetDataValue<framework::VarInt32>("UpdateResourceCount", 0);
    procedureOwner.RemoveData("UpdateResourceCount");
    m_UpdateTotalCompressedLength =
        procedureOwner.GetDataValue<framework::VarInt64>("UpdateResourceTotalCompressedLength", 0);
    procedureOwner.RemoveData("UpdateResourceTotalCompressedLength");
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    m_UpdateResourceForm = {};

    using namespace framework;
    // The handlers are added before StartUpdateResources runs, so the update can't raise an event
    // ahead of them. Each one casts to the type whose EventId it was added under; the two must
    // change together.
    subscriptions_.Add(ResourceUpdateStartEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
        OnResourceUpdateStart(static_cast<const ResourceUpdateStartEventArgs&>(e).Name());
    });
    subscriptions_.Add(ResourceUpdateChangedEventArgs::EventId(),
                       [this](const ObjectRef&, const EventArgs& e) {
                           const auto& changed = static_cast<const ResourceUpdateChangedEventArgs&>(e);
                           OnResourceUpdateChanged(changed.Name(), changed.CurrentLength());
                       });
    subscriptions_.Add(ResourceUpdateSuccessEventArgs::EventId(),
                       [this](const ObjectRef&, const EventArgs& e) {
                           const auto& success = static_cast<const ResourceUpdateSuccessEventArgs&>(e);
                           OnResourceUpdateSuccess(success.Name(), success.CompressedLength());
                       });
    subscriptions_.Add(
        ResourceUpdateFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            const auto& failure = static_cast<const ResourceUpdateFailureEventArgs&>(e);
            OnResourceUpdateFailure(failure.Name(), failure.DownloadUri(), failure.RetryCount(),
                                    failure.TotalRetryCount(), failure.ErrorMessage());
        });
    // A desktop build is never on a carrier data network, so there is nothing to ask first.
    StartUpdateResources({});
}

void ProcedureUpdateResources::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    // The reference may still be empty here, as the form is set by the template's load callback.
    if (UpdateResourceForm* screen = m_UpdateResourceForm.Get())
        screen->world().Destroy(screen->gameObject());
    m_UpdateResourceForm = {};
    subscriptions_.Clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureUpdateResources::StartUpdateResources(const std::string&) {
    Log::Info("Start update resources...");
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    if (!resources) {
        Log::Error("Resources can not be updated: there is no resource manager.");
        return;
    }
    ShowScreen();
    // The lambda holds a bare this pointer, so it tests a weak copy of life_ first: that copy
    // expires with the procedure, and a late call is then dropped.
    std::weak_ptr<int> alive = life_;
    resources->UpdateResources([this, alive](const std::string& group, bool result) {
        if (!alive.expired())
            OnUpdateResourcesComplete(group, result);
    });
}

// Relies on the resource manager that StartUpdateResources has just tested for null; the world
// comes from it.
void ProcedureUpdateResources::ShowScreen() {
    if (m_UpdateResourceForm)
        return;
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    engine::World& world = resources->world();
    std::weak_ptr<int> alive = life_;
    world.Service<engine::TemplateCache>().Load(
        UpdateResourceForm::kTemplateAsset, 0, [this, alive, &world](const engine::TemplatePtr& screen) {
            // The load may end after the procedure is gone, after the update has finished, or when
            // a form is already held. A screen made then would be left over, so none is made.
            if (alive.expired() || m_UpdateResourcesComplete || m_UpdateResourceForm)
                return;
            for (engine::GameObject* object : engine::InstantiateInScene(*screen, world.persistentScene()))
                if (auto* form = object->GetComponentInChildren<UpdateResourceForm>(true))
                    m_UpdateResourceForm = form;
            // Update events may have come in while the template loaded; this puts the progress so
            // far on the new screen at once.
            RefreshProgress();
        });
}

// The pointer leads into the vector, so it holds just until the next emplace_back or erase.
// Callers use it at once and don't keep it.
ProcedureUpdateResources::UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (UpdateLengthData& data : m_UpdateLengthData)
        if (data.Name() == name)
            return &data;
    return nullptr;
}

void ProcedureUpdateResources::OnResourceUpdateStart(const std::string& name) {
    // A name already listed starts again from 0 in its own entry, so its old bytes are not counted
    // beside the new ones. A new entry has length 0 and leaves the sum as it was, so that path
    // needs no refresh.
    if (UpdateLengthData* data = Find(name)) {
        Log::Warning("Update resource '{0}' is invalid.", name);
        data->Length = 0;
        RefreshProgress();
        return;
    }
    m_UpdateLengthData.emplace_back(name);
}

void ProcedureUpdateResources::OnResourceUpdateChanged(const std::string& name, int currentLength) {
    UpdateLengthData* data = Find(name);
    if (!data) {
        Log::Warning("Update resource '{0}' is invalid.", name);
        return;
    }
    // The length replaces the old one and is not added to it: reports of 300 and then 500 bytes
    // for one resource count as 500, not 800.
    data->Length = currentLength;
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateSuccess(const std::string& name, int compressedLength) {
    Log::Info("Update resource '{0}' success.", name);
    UpdateLengthData* data = Find(name);
    if (!data) {
        Log::Warning("Update resource '{0}' is invalid.", name);
        return;
    }
    // The entry ends on the compressed length because the total it is measured against is a sum of
    // compressed lengths too.
    data->Length = compressedLength;
    ++m_UpdateSuccessCount;
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateFailure(const std::string& name,
                                                       const std::string& downloadUri, int retryCount,
                                                       int totalRetryCount, const std::string& errorMessage) {
    constexpr const char* kText =
        "Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.";
    // With a total of 3 retries, a retry count of 3 is final: it is logged as an error and the
    // entry stays listed. A count of 2 goes on below and drops the entry.
    if (retryCount >= totalRetryCount) {
        Log::Error(kText, name, downloadUri, errorMessage, retryCount);
        return;
    }
    Log::Info(kText, name, downloadUri, errorMessage, retryCount);
    auto it = std::find_if(m_UpdateLengthData.begin(), m_UpdateLengthData.end(),
                           [&name](const UpdateLengthData& data) { return data.Name() == name; });
    if (it == m_UpdateLengthData.end()) {
        Log::Warning("Update resource '{0}' is invalid.", name);
        return;
    }
    // With the entry gone, the start event of the next try finds no such name and adds a fresh one
    // without a warning.
    m_UpdateLengthData.erase(it);
    RefreshProgress();
}

// Called after each change of a counted length. The sum is divided as double and then narrowed:
// 1536 of 12288 bytes gives 0.125. The result is kept in progress_ even when there is no screen or
// no localization.
void ProcedureUpdateResources::RefreshProgress() {
    int64_t downloaded = 0;
    for (const UpdateLengthData& data : m_UpdateLengthData)
        downloaded += data.Length;
    // Nothing to download counts as done, never as a division by zero.
    const float progress =
        m_UpdateTotalCompressedLength > 0
            ? static_cast<float>(static_cast<double>(downloaded) / m_UpdateTotalCompressedLength)
            : 1.0f;
    progress_ = progress;
    framework::DownloadComponent* downloads = GameEntry::Download.Get();
    const auto speed = static_cast<int64_t>(downloads ? downloads->CurrentSpeed() : 0.0f);
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    const std::string description =
        localization
            ? localization->GetString(
                  "UpdateResource.Tips", m_UpdateSuccessCount, m_UpdateCount, GetByteLengthString(downloaded),
                  GetByteLengthString(m_UpdateTotalCompressedLength), progress, GetByteLengthString(speed))
            : std::string();
    if (UpdateResourceForm* screen = m_UpdateResourceForm.Get())
        screen->SetProgress(progress, description);
}

// A failed result leaves the flag false, so OnUpdate keeps the procedure where it is.
void ProcedureUpdateResources::OnUpdateResourcesComplete(const std::string&, bool result) {
    if (!result) {
        Log::Error("Update resources complete with errors.");
        return;
    }
    m_UpdateResourcesComplete = true;
    Log::Info("Update resources complete with no errors.");
}

void ProcedureUpdateResources::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                        float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // Both conditions are tested at each update, so a finished download still waits here until
    // ReadyForPreload agrees.
    if (m_UpdateResourcesComplete && ReadyForPreload())
        ChangeState<ProcedurePreload>(procedureOwner);
}

}  // namespace frimble
