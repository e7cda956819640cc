// The coin popup source of a dispenser, a gate or the hand: each AddCoin raises the running total
// and shows it, for half a second, at `createCoinPoint`. The total starts again at 0 each time the
// object becomes active.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/run/reward/IRewardCoin.h"

namespace frimble {

class GetRewardCoinTrigger : public engine::Behaviour, public IRewardCoin {
public:
    static constexpr float kPopupSeconds = 0.5f;

    GetRewardCoinTrigger() { SetFrameMessages(0); }

    // Fires the GetRewardCoin event with the new total at the coin point (this object's own
    // position when the point is missing).
    void AddCoin(int value) override;
    void Init() { collectionCoin = 0; }

    engine::WeakRef<engine::Transform> createCoinPoint;
    int collectionCoin = 0;

protected:
    void OnEnable() override { collectionCoin = 0; }
};

// The hand's popup source: coins arriving less than a second apart add up in one growing popup;
// after a quiet second the total starts again.
class GetRewardCoinTriggerAutoClear : public engine::Behaviour {
public:
    static constexpr float kClearSeconds = 1.0f;

    GetRewardCoinTriggerAutoClear() { SetFrameMessages(kUpdate); }

    void AddCoin(int value);

    engine::WeakRef<GetRewardCoinTrigger> getRewardCoinTrigger;
    float curSecond = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace frimble
