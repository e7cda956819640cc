// The procedure manager: the game's top-level state machine. The game lists its procedures (made
// by factories) and the entrance before the component starts; as it starts, every procedure is made
// and gets OnInit once, and the entrance is entered at the end of that same frame, after every start
// step and update, so its OnUpdate first runs in the next frame's framework update.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/procedure/ProcedureBase.h"

namespace framework {

using ProcedureFactory = std::function<std::unique_ptr<ProcedureBase>()>;

class ProcedureComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~ProcedureComponent() override;

    // Set-up, before the component starts.
    template <class T>
    void AddProcedure() {
        AddProcedureFactory([] { return std::make_unique<T>(); });
    }
    void AddProcedureFactory(ProcedureFactory factory) { factories_.push_back(std::move(factory)); }
    template <class T>
    void SetEntranceProcedure() {
        entrance_ = &typeid(T);
    }

    ProcedureBase* CurrentProcedure() const;
    float CurrentProcedureTime() const;
    template <class T>
    T* GetProcedure() const {
        return fsm_ ? fsm_->GetState<T>() : nullptr;
    }
    template <class T>
    bool HasProcedure() const {
        return fsm_ && fsm_->HasState<T>();
    }
    // The procedure machine (null before the component starts): procedure data lives here.
    ProcedureOwner* GetProcedureFsm() const { return fsm_.get(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnterEntrance();
    void RemoveEntranceHook();

    std::vector<ProcedureFactory> factories_;
    const std::type_info* entrance_ = nullptr;
    std::unique_ptr<ProcedureOwner> fsm_;
    int entranceHook_ = 0;
};

}  // namespace framework
