/*
 * Ties the character's swipe handler to the event hub, with one flag keeping Init and Clear
 * paired.
 */
#include "game/run/character/PlayerSkill.h"

#include "framework/event/EventComponent.h"
#include "game/run/GestureSwipeComponent.h"
#include "game/run/character/Player.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void PlayerSkill::Init(Player& owner) {
    player = &owner;
    // A repeated Init takes the new owner but must not subscribe twice. Without a hub the flag
    // stays false, so a later Init can try again.
    if (subscribed)
        return;
    if (framework::EventComponent* events = GameEntry::Event.Get()) {
        events->Subscribe(GestureSwipeEndEventArgs::EventId(), this, &PlayerSkill::OnGestureSwipeEnd);
        subscribed = true;
    }
}

void PlayerSkill::Clear() {
    if (!subscribed)
        return;
    subscribed = false;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(GestureSwipeEndEventArgs::EventId(), this, &PlayerSkill::OnGestureSwipeEnd);
}

void PlayerSkill::OnGestureSwipeEnd(const framework::ObjectRef& sender, const framework::EventArgs& e) {
    (void)sender;
    (void)e;
}

}  // namespace frimble
