// The floating coin popup ("$" and the amount) that rises over a dispenser, gate or customer
// and fades away. Its world text is the first one among its children.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/RewardCoinEffectData.h"

namespace frimble {

class RewardCoinEffect : public Effect {
public:
    // What the popup shows; null before a valid show.
    const RewardCoinEffectData* Data() const { return coinData.Get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    // Rise, fade, hide; ends quietly at its next wait once the popup is hidden.
    engine::Task<void> Play(engine::CancellationToken token);

    engine::WeakRef<RewardCoinEffectData> coinData;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
