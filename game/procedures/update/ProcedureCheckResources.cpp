/*
 * Runs the resource check and chooses between download and preload. OnEnter clears the last result
 * and starts the check, the callback stores the new result, and OnUpdate acts on it, since only
 * there is the owner at hand to change the procedure. The count and compressed length travel to
 * the download procedure as data on the owner.
 */
#include "game/procedures/update/ProcedureCheckResources.h"

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/resource/ResourceComponent.h"
#include "game/procedures/ProcedurePreload.h"
#include "game/procedures/update/EarlyDictionary.h"
#include "game/procedures/update/ProcedureUpdateResources.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;

void ProcedureCheckResources::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalCompressedLength = 0;
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    // Without a manager the complete flag stays false, so OnUpdate returns early each frame and
    // the procedure does not move on.
    if (!resources) {
        Log::Error("Resources can not be checked: there is no resource manager.");
        return;
    }
    // The callback captures a raw `this`; life_ goes with the procedure, so an expired pointer
    // tells that `this` is no longer valid.
    std::weak_ptr<int> alive = life_;
    resources->CheckResources(
        [this, alive](int moved, int removed, int count, int64_t length, int64_t compressed) {
            if (!alive.expired())
                OnCheckResourcesComplete(moved, removed, count, length, compressed);
        });
}

// The moved and removed counts are ignored and the uncompressed length is only logged. A count of
// 3 leads to the download, a count of 0 to the preload.
void ProcedureCheckResources::OnCheckResourcesComplete(int, int, int updateCount, int64_t updateTotalLength,
                                                       int64_t updateTotalCompressedLength) {
    m_CheckResourcesComplete = true;
    m_UpdateResourceCount = updateCount;
    m_NeedUpdateResources = updateCount > 0;
    m_UpdateResourceTotalCompressedLength = updateTotalCompressedLength;
    Log::Info(
        "Check resources complete, '{0}' resources need to update, compressed length is '{1}', uncompressed "
        "length is '{2}'.",
        updateCount, updateTotalCompressedLength, updateTotalLength);
}

void ProcedureCheckResources::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                       float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_CheckResourcesComplete)
        return;
    if (m_NeedUpdateResources) {
        // Stored before the change, so that the values are there when the next procedure is
        // entered.
        procedureOwner.SetData<framework::VarInt32>("UpdateResourceCount", m_UpdateResourceCount);
        procedureOwner.SetData<framework::VarInt64>("UpdateResourceTotalCompressedLength",
                                                    m_UpdateResourceTotalCompressedLength);
        ChangeState<ProcedureUpdateResources>(procedureOwner);
    } else if (ReadyForPreload()) {
        ChangeState<ProcedurePreload>(procedureOwner);
    }
}

}  // namespace frimble
