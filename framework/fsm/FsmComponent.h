// The state machine manager: makes, keeps, updates and destroys named state machines of any owner
// type. A machine is found by its owner type and name; each runs once per framework update after
// the procedures. A destroyed machine is shut down at once and freed at the end of the next update,
// so a destroy from inside one of its own states returns into live memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/fsm/Fsm.h"

namespace framework {

class FsmComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~FsmComponent() override;

    // Null (with an error) when a machine of that owner type and name exists already, or when the
    // machine can not be made (see Fsm::Create). The machine is made but not started.
    template <class TOwner>
    Fsm<TOwner>* CreateFsm(std::string name, TOwner* owner,
                           std::vector<std::unique_ptr<FsmState<TOwner>>> states) {
        if (Find(typeid(TOwner), name)) {
            Log::Error("Already exist FSM '{0}'.",
                       name.empty() ? TypeName<TOwner>() : TypeName<TOwner>() + "." + name);
            return nullptr;
        }
        auto fsm = Fsm<TOwner>::Create(std::move(name), owner, std::move(states));
        Fsm<TOwner>* raw = fsm.get();
        if (fsm)
            fsms_.push_back(std::move(fsm));
        return raw;
    }
    template <class TOwner>
    bool HasFsm(std::string_view name = {}) const {
        return Find(typeid(TOwner), name) != nullptr;
    }
    template <class TOwner>
    Fsm<TOwner>* GetFsm(std::string_view name = {}) const {
        return static_cast<Fsm<TOwner>*>(Find(typeid(TOwner), name));
    }
    template <class TOwner>
    bool DestroyFsm(std::string_view name = {}) {
        return DestroyFsm(Find(typeid(TOwner), name));
    }
    bool DestroyFsm(FsmBase* fsm);
    size_t Count() const;
    std::vector<FsmBase*> GetAllFsms() const;

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    FsmBase* Find(const std::type_info& ownerType, std::string_view name) const;

    std::vector<std::unique_ptr<FsmBase>> fsms_;       // null slots while updating, compacted after
    std::vector<std::unique_ptr<FsmBase>> graveyard_;  // shut down, freed after the next update
    bool updating_ = false;
};

}  // namespace framework
