// What a coin popup is shown with.
#pragma once

#include "game/run/entities/EffectData.h"

namespace frimble {

class RewardCoinEffectData : public EffectData {
public:
    RewardCoinEffectData(int entityId, int typeId) : EffectData(entityId, typeId) {}
};

}  // namespace frimble
