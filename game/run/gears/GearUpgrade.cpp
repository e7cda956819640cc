/*
 * Subscribes the gate to the int custom events while it is enabled and calls SetRandom when the
 * event is its own skin change.
 */
#include "game/run/gears/GearUpgrade.h"

#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {
using SkinChangedArgs = CustomEventArgs<int>;
}  // namespace

void GearUpgrade::OnEnable() {
    if (framework::EventComponent* events = GameEntry::Event.Get(); events && !subscribed_) {
        events->Subscribe(SkinChangedArgs::EventId(), this, &GearUpgrade::OnChangeSkin);
        subscribed_ = true;
    }
}

void GearUpgrade::OnDisable() {
    if (framework::EventComponent* events = GameEntry::Event.Get(); events && subscribed_)
        events->Unsubscribe(SkinChangedArgs::EventId(), this, &GearUpgrade::OnChangeSkin);
    // Cleared even when the event component is gone, so the next enable subscribes again.
    subscribed_ = false;
}

void GearUpgrade::OnChangeSkin(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const SkinChangedArgs*>(&e);
    // Other int events come through the same subscription; CustomId tells them apart.
    if (args && args->CustomId == skinEvent_)
        SetRandom(0);
}

}  // namespace frimble
