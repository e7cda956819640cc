// Base of the two upgrade gates: they show one of the player's skins and follow the skin changes
// while they are active, running their SetRandom again on the change they care about.
#pragma once

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "game/run/gears/Gear.h"
#include "game/shell/events/CustomEventId.h"

namespace frimble {

class GearUpgrade : public Gear {
protected:
    explicit GearUpgrade(CustomEventId skinEvent) : skinEvent_(skinEvent) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeSkin(const framework::ObjectRef& sender, const framework::EventArgs& e);

    CustomEventId skinEvent_;
    bool subscribed_ = false;
};

}  // namespace frimble
