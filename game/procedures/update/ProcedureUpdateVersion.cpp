/*
 * Requests the version list once per entry and waits for the answer. OnInit builds the two
 * callbacks, OnEnter passes them on with four numbers from the procedure data, and a success
 * raises the flag that lets OnUpdate change to the resource check.
 */
#include "game/procedures/update/ProcedureUpdateVersion.h"

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/resource/ResourceComponent.h"
#include "game/procedures/update/ProcedureCheckResources.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;

namespace {
// The order is that of the first four arguments of UpdateVersionList, which OnEnter fills by
// index; moving a name here would send its value as another argument.
constexpr const char* kListData[] = {"VersionListLength", "VersionListHashCode",
                                     "VersionListCompressedLength", "VersionListCompressedHashCode"};
}  // namespace

void ProcedureUpdateVersion::OnInit(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    // A weak copy lets the callbacks see that the procedure is gone before they touch this.
    std::weak_ptr<int> alive = life_;
    m_UpdateVersionListCallbacks.success = [this, alive](const std::string& path, const std::string& uri) {
        if (!alive.expired())
            OnUpdateVersionListSuccess(path, uri);
    };
    m_UpdateVersionListCallbacks.failure = [this, alive](const std::string& uri, const std::string& error) {
        if (!alive.expired())
            OnUpdateVersionListFailure(uri, error);
    };
}

void ProcedureUpdateVersion::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // Cleared before the request is made, so a success reported from inside the call would not be
    // wiped out.
    m_UpdateVersionComplete = false;
    int values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = procedureOwner.GetDataValue<framework::VarInt32>(kListData[i], 0);
    if (framework::ResourceComponent* resources = GameEntry::Resource.Get())
        resources->UpdateVersionList(values[0], values[1], values[2], values[3],
                                     m_UpdateVersionListCallbacks);
    else
        Log::Error("The version list can not be updated: there is no resource manager.");
    // Removed whether or not the request was made, so the next entry reads what was set for it, or
    // 0.
    for (const char* name : kListData)
        procedureOwner.RemoveData(name);
}

void ProcedureUpdateVersion::OnUpdateVersionListSuccess(const std::string&, const std::string& downloadUri) {
    m_UpdateVersionComplete = true;
    Log::Info("Update version list from '{0}' success.", downloadUri);
}

// The flag stays false, so no change of state follows.
void ProcedureUpdateVersion::OnUpdateVersionListFailure(const std::string& downloadUri,
                                                        const std::string& errorMessage) {
    Log::Warning("Update version list from '{0}' failure, error message is '{1}'.", downloadUri,
                 errorMessage);
}

void ProcedureUpdateVersion::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                      float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_UpdateVersionComplete)
        ChangeState<ProcedureCheckResources>(procedureOwner);
}

}  // namespace frimble
