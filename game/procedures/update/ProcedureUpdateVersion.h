// Downloads the resource version list that the version record announced (its length and hash
// code come in the procedure data) and goes on to the resource check once it is taken. A failure
// is logged and the start-up waits here.
#pragma once

#include <memory>
#include <string>

#include "framework/resource/ResourceUpdater.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureUpdateVersion final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    void OnUpdateVersionListSuccess(const std::string& downloadPath, const std::string& downloadUri);
    void OnUpdateVersionListFailure(const std::string& downloadUri, const std::string& errorMessage);

protected:
    void OnInit(framework::ProcedureOwner& procedureOwner) override;
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool m_UpdateVersionComplete = false;
    framework::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
    // The callbacks may come after this procedure is gone (a world torn down in between).
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace frimble
