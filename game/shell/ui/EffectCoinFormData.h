// The open argument of the coin-fly form: where the icons start and land (world positions), how
// many fly and which kind (1 coins, 2 hints). Taken from the reference pool by the caller and
// released by the form two seconds after it opens.
#pragma once

#include "engine/core/Math.h"
#include "framework/core/ReferencePool.h"

namespace frimble {

class EffectCoinFormData final : public framework::IReference {
public:
    engine::Vector3 startPoint{0, 0, 0};
    engine::Vector3 endPoint{0, 0, 0};
    int count = 15;
    int type = 1;

    static EffectCoinFormData* Create() { return framework::ReferencePool::Acquire<EffectCoinFormData>(); }
    void Clear() override {
        startPoint = {0, 0, 0};
        endPoint = {0, 0, 0};
        count = 15;
        type = 1;
    }
};

}  // namespace frimble
