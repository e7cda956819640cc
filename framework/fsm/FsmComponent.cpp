/*
 * Owns the state machines and runs them in creation order. DestroyFsm empties a machine's slot in
 * fsms_, shuts it down and parks it in graveyard_; FrameworkUpdate later drops empty slots and
 * frees parked machines. Lookups skip null slots, which stay in place while updating_ is set so
 * the loop's indices hold.
 */
#include "framework/fsm/FsmComponent.h"

#include "framework/base/FrameworkRegistry.h"

namespace framework {

FsmComponent::~FsmComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    for (auto& fsm : fsms_)
        if (fsm)
            fsm->Shutdown();
}

void FsmComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Fsm);
}

FsmBase* FsmComponent::Find(const std::type_info& ownerType, std::string_view name) const {
    for (const auto& fsm : fsms_)
        if (fsm && fsm->OwnerType() == ownerType && fsm->Name() == name)
            return fsm.get();
    return nullptr;
}

bool FsmComponent::DestroyFsm(FsmBase* fsm) {
    if (!fsm)
        return false;
    for (auto& slot : fsms_) {
        if (slot.get() != fsm)
            continue;
        // Taken out of its slot before Shutdown, so state code run by it no longer finds this
        // machine, and a second DestroyFsm answers false.
        std::unique_ptr<FsmBase> owned = std::move(slot);
        owned->Shutdown();
        // Freed at the end of the next update: the call may come from inside one of its states.
        graveyard_.push_back(std::move(owned));
        if (!updating_)
            std::erase_if(fsms_, [](const auto& f) { return !f; });
        return true;
    }
    return false;
}

size_t FsmComponent::Count() const {
    size_t count = 0;
    for (const auto& fsm : fsms_)
        if (fsm)
            ++count;
    return count;
}

std::vector<FsmBase*> FsmComponent::GetAllFsms() const {
    std::vector<FsmBase*> all;
    for (const auto& fsm : fsms_)
        if (fsm)
            all.push_back(fsm.get());
    return all;
}

void FsmComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    updating_ = true;
    // Machines made during this update first run at the next one.
    const size_t count = fsms_.size();
    // Indexed because CreateFsm may reallocate fsms_. If the first of three machines destroys the
    // second, slot 1 reads null and the third still runs.
    for (size_t i = 0; i < count; ++i)
        if (FsmBase* fsm = fsms_[i].get())
            fsm->Update(elapseSeconds, realElapseSeconds);
    updating_ = false;
    std::erase_if(fsms_, [](const auto& f) { return !f; });
    graveyard_.clear();
}

}  // namespace framework
