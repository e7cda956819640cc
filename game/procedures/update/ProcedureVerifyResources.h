// Checks the updated resources in the read-write folder against the version list (a damaged one
// is deleted), logging each verdict, and then checks the resources again. No procedure of the
// start-up enters it.
#pragma once

#include <memory>

#include "game/shell/procedure/EventSubscriptions.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureVerifyResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    void OnVerifyResourcesComplete(bool result);

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    bool m_VerifyResourcesComplete = false;
    EventSubscriptions subscriptions_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace frimble
