#include "game/run/SettleComponent.h"

#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameEndEventArgs.h"

namespace frimble {

void SettleComponent::PlaySettle() {
    if (isSettling)
        return;
    isSettling = true;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, GameEndEventArgs::Create());
}

}  // namespace frimble
