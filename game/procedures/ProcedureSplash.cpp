/*
 * Picks the next procedure of the start-up in the splash's first update, and prepares a packaged
 * build's resources. Editor mode goes straight to the preload, package mode to the initialising,
 * and updatable mode to the version check, whose web request is sent here before the change. The
 * initialising procedure gets its answer through a callback that only raises a flag; its own
 * update sees the flag and asks for the preload.
 */
#include "game/procedures/ProcedureSplash.h"

#include <memory>

#include "framework/base/BaseComponent.h"
#include "framework/core/Log.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/procedures/ProcedurePreload.h"
#include "game/procedures/update/ProcedureCheckVersion.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;

void ProcedureSplash::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                               float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    framework::BaseComponent* base = GameEntry::Base.Get();
    if (base && base->EditorResourceMode()) {
        Log::Info("Editor resource mode detected.");
        ChangeState<ProcedurePreload>(procedureOwner);
        return;
    }
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    // A missing resource manager counts as package mode; ProcedureInitResources then logs the
    // error and stays where it is.
    if (!resources || resources->GetResourceMode() == framework::ResourceMode::Package) {
        Log::Info("Package resource mode detected.");
        ChangeState<ProcedureInitResources>(procedureOwner);
        return;
    }
    Log::Info("Updatable resource mode detected.");
    framework::WebRequestComponent* web = GameEntry::WebRequest.Get();
    framework::ProcedureComponent* procedures = GameEntry::Procedure.Get();
    ProcedureCheckVersion* checkVersion =
        procedures ? procedures->GetProcedure<ProcedureCheckVersion>() : nullptr;
    if (buildInfo_.CheckVersionUrl.empty() || !web || !checkVersion) {
        // The version check then waits for a reply that never comes: the start-up stops there.
        Log::Error("The version record can not be asked for: {0}.",
                   buildInfo_.CheckVersionUrl.empty() ? "the build has no check-version address"
                                                      : "there is no web request manager");
    } else {
        dictionary_.Read();
        // The version check compares the reply's user data with itself, so its own pointer has to
        // travel with the request.
        web->AddWebRequest(buildInfo_.CheckVersionUrl, checkVersion);
    }
    ChangeState<ProcedureCheckVersion>(procedureOwner);
}

void ProcedureInitResources::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // Lowered before the request, so that an earlier run's answer does not count and a callback
    // made inside InitResources would not be overwritten.
    m_InitResourcesComplete = false;
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    if (!resources) {
        Log::Error("Resources can not be initialised: there is no resource manager.");
        return;
    }
    // The callback may come after this procedure is gone (a world torn down in between).
    std::weak_ptr<int> alive = life_;
    resources->InitResources([this, alive] {
        if (!alive.expired())
            OnInitResourcesComplete();
    });
}

void ProcedureInitResources::OnInitResourcesComplete() {
    // The callback has no procedure owner, which ChangeState needs, so the change is left to
    // OnUpdate.
    m_InitResourcesComplete = true;
    Log::Info("Init resources complete.");
}

void ProcedureInitResources::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                      float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_InitResourcesComplete)
        ChangeState<ProcedurePreload>(procedureOwner);
}

}  // namespace frimble
