/*
 * Builds a state machine from the listed procedure factories and drives it through the framework
 * updates. Waking registers the component, starting makes the machine and hooks the end of the
 * frame, and that hook enters the entrance. Updates then run the machine until destruction shuts
 * it down. When set-up stops early the machine pointer stays null, so the methods here test it
 * before use.
 */
#include "framework/procedure/ProcedureComponent.h"

#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"

namespace framework {

ProcedureComponent::~ProcedureComponent() {
    FrameworkRegistry::UnregisterModule(*this);
}

void ProcedureComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Procedures);
}

void ProcedureComponent::Start() {
    if (factories_.empty()) {
        Log::Error("There is no available procedure.");
        return;
    }
    std::vector<std::unique_ptr<FsmState<ProcedureComponent>>> procedures;
    // An empty factory and one that returns null end the set-up the same way, so the machine is
    // not made with a procedure missing.
    for (const ProcedureFactory& factory : factories_) {
        std::unique_ptr<ProcedureBase> procedure = factory ? factory() : nullptr;
        if (!procedure) {
            Log::Error("A procedure factory made no procedure.");
            return;
        }
        procedures.push_back(std::move(procedure));
    }
    fsm_ = ProcedureOwner::Create("", this, std::move(procedures));
    if (!fsm_)
        return;
    if (!entrance_) {
        Log::Error("Entrance procedure is invalid.");
        return;
    }
    // The end of this frame: after every start step of the framework scene and every update.
    entranceHook_ = world().AddHook(engine::FramePhase::EndOfFrame, [this] { EnterEntrance(); });
}

void ProcedureComponent::EnterEntrance() {
    // A machine that already runs, or was shut down before the frame ended, is left alone, so a
    // repeated call can not enter the entrance twice.
    if (!fsm_ || fsm_->IsRunning() || fsm_->IsDestroyed())
        return;
    fsm_->Start(*entrance_);
}

void ProcedureComponent::RemoveEntranceHook() {
    // Zero stands for no hook, which makes a second removal harmless.
    if (entranceHook_ != 0) {
        world().RemoveHook(entranceHook_);
        entranceHook_ = 0;
    }
}

void ProcedureComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    // The hook has done its one job by the first update after it ran.
    if (entranceHook_ != 0 && fsm_ && fsm_->IsRunning())
        RemoveEntranceHook();
    if (fsm_)
        fsm_->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureComponent::OnDestroy() {
    RemoveEntranceHook();
    if (fsm_)
        fsm_->Shutdown();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
    return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

float ProcedureComponent::CurrentProcedureTime() const {
    return fsm_ ? fsm_->CurrentStateTime() : 0.0f;
}

}  // namespace framework
