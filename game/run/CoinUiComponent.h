// Turns every coin reward event into a floating "$n" popup where the coins were earned. Placed in
// the main scene; it listens from its start for the life of its object.
#pragma once

#include "framework/base/FrameworkComponent.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "game/shell/events/GetRewardCoinEffectData.h"

namespace frimble {

class CoinUiComponent : public framework::FrameworkComponent {
public:
    // Shows the popup for `data` and gives the payload back to its pool (the event's listener owns it).
    void ShowGetRewardCoinEffect(GetRewardCoinEffectData* data);

    void Start() override;
    void OnDestroy() override;

private:
    void OnGetRewardCoin(const framework::ObjectRef& sender, const framework::EventArgs& e);
    bool subscribed_ = false;
};

}  // namespace frimble
