// Chooses the road by the resource mode: a packaged build initialises its resources and preloads.
// The updatable road's procedures (version check and resource update) are not part of this game
// yet: in that mode the start-up stops here with an error.
#pragma once

#include <memory>

#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureSplash final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool reported_ = false;
};

// Asks the resource manager to prepare a packaged build's resources, and preloads once it has.
class ProcedureInitResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnInitResourcesComplete();

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool m_InitResourcesComplete = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace frimble
