// The character's skill part: it listens for the end of a swipe on the event hub while the
// character is shown. The character has no skill a swipe starts, so hearing one does nothing.
#pragma once

#include "engine/core/Object.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace frimble {

class Player;

class PlayerSkill {
public:
    PlayerSkill() = default;
    PlayerSkill(const PlayerSkill&) = delete;
    PlayerSkill& operator=(const PlayerSkill&) = delete;
    // Never left on the hub: a handler of a part that is gone would be called on freed memory.
    ~PlayerSkill() { Clear(); }

    // Subscribes OnGestureSwipeEnd to the end of a swipe (nothing without an event hub).
    void Init(Player& owner);
    // Unsubscribes; the character calls it as it hides. Again, or before Init, it does nothing.
    void Clear();
    // Does nothing by design: no skill of the character is started by a swipe.
    void OnGestureSwipeEnd(const framework::ObjectRef& sender, const framework::EventArgs& e);

private:
    engine::WeakRef<Player> player;
    bool subscribed = false;
};

}  // namespace frimble
