// Asks the resource manager which resources of the version list the player does not have, then
// goes on to download them, or straight to the preload when there are none.
#pragma once

#include <cstdint>
#include <memory>

#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureCheckResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    void OnCheckResourcesComplete(int movedCount, int removedCount, int updateCount,
                                  int64_t updateTotalLength, int64_t updateTotalCompressedLength);

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    int m_UpdateResourceCount = 0;
    int64_t m_UpdateResourceTotalCompressedLength = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace frimble
