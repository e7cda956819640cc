/*
 * Starts a verification of the resources and waits for its end. The event handlers just log, while
 * the result callback raises the flag that OnUpdate turns into a change to the resource check.
 */
#include "game/procedures/update/ProcedureVerifyResources.h"

#include "framework/core/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateEvents.h"
#include "game/procedures/update/ProcedureCheckResources.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;

void ProcedureVerifyResources::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    using namespace framework;
    // The three event handlers capture nothing of the procedure, so they need no life_ test,
    // unlike the result callback below.
    subscriptions_.Add(ResourceVerifyStartEventArgs::EventId(), [](const ObjectRef&, const EventArgs& e) {
        const auto& start = static_cast<const ResourceVerifyStartEventArgs&>(e);
        Log::Info("Start verify resources, verify resource count '{0}', verify resource total length '{1}'.",
                  start.Count(), start.TotalLength());
    });
    subscriptions_.Add(ResourceVerifySuccessEventArgs::EventId(), [](const ObjectRef&, const EventArgs& e) {
        Log::Info("Verify resource '{0}' success.",
                  static_cast<const ResourceVerifySuccessEventArgs&>(e).Name());
    });
    subscriptions_.Add(ResourceVerifyFailureEventArgs::EventId(), [](const ObjectRef&, const EventArgs& e) {
        Log::Warning("Verify resource '{0}' failure.",
                     static_cast<const ResourceVerifyFailureEventArgs&>(e).Name());
    });
    // Reset before VerifyResources is called; otherwise the flag of an earlier entry would end
    // this one at its first update.
    m_VerifyResourcesComplete = false;
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    // Without a manager the flag stays false, and the procedure remains in this state.
    if (!resources) {
        Log::Error("Resources can not be verified: there is no resource manager.");
        return;
    }
    std::weak_ptr<int> alive = life_;
    resources->VerifyResources([this, alive](bool result) {
        if (!alive.expired())
            OnVerifyResourcesComplete(result);
    });
}

// The flag means finished, not passed: it is raised for a false result too, and the resource check
// that follows runs in both cases.
void ProcedureVerifyResources::OnVerifyResourcesComplete(bool result) {
    m_VerifyResourcesComplete = true;
    Log::Info("Verify resources complete, result is '{0}'.", result);
}

void ProcedureVerifyResources::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                        float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_VerifyResourcesComplete)
        ChangeState<ProcedureCheckResources>(procedureOwner);
}

void ProcedureVerifyResources::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    // OnEnter adds the handlers anew each time, so without this a second entry would log each
    // verdict twice.
    subscriptions_.Clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

}  // namespace frimble
