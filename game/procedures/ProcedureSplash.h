// Chooses the road by the resource mode: a packaged build initialises its resources and preloads;
// an updatable one asks for the version record at the build's check-version address, with the
// version check procedure as the request's user data, and goes on to that procedure, which waits
// for the reply.
#pragma once

#include <memory>

#include "game/procedures/update/BuildInfo.h"
#include "game/procedures/update/EarlyDictionary.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureSplash final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    const BuildInfo& GetBuildInfo() const { return buildInfo_; }
    void SetBuildInfo(BuildInfo buildInfo) { buildInfo_ = std::move(buildInfo); }
    // The dictionary read early for the updatable start-up.
    const EarlyDictionary& Dictionary() const { return dictionary_; }

protected:
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    BuildInfo buildInfo_;
    EarlyDictionary dictionary_;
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
