// The payload of a coin popup (the GetRewardCoin custom event): the number to show, where, and for
// how many seconds. Lent by the reference pool; the popup display that consumes it releases it.
#pragma once

#include "engine/core/Math.h"
#include "framework/core/ReferencePool.h"

namespace frimble {

class GetRewardCoinEffectData final : public framework::IReference {
public:
    static GetRewardCoinEffectData* Create(int value, const engine::Vector3& pos, float duration) {
        auto* data = framework::ReferencePool::Acquire<GetRewardCoinEffectData>();
        data->value = value;
        data->pos = pos;
        data->duration = duration;
        return data;
    }
    void Clear() override {
        value = 0;
        pos = engine::Vector3::Zero();
        duration = 0;
    }

    int value = 0;
    engine::Vector3 pos;
    float duration = 0;
};

}  // namespace frimble
