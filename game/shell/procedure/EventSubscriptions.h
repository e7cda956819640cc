// The event hub subscriptions an owner holds, dropped together (in Clear or when destroyed).
#pragma once

#include <utility>
#include <vector>

#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

class EventSubscriptions {
public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { Clear(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    // Nothing without an event hub.
    void Add(int eventId, framework::EventHandler handler) {
        if (framework::EventComponent* events = GameEntry::Event.Get())
            subscriptions_.emplace_back(eventId, events->Subscribe(eventId, std::move(handler)));
    }
    void Clear() {
        if (framework::EventComponent* events = GameEntry::Event.Get())
            for (const auto& [eventId, subscription] : subscriptions_)
                events->Unsubscribe(eventId, subscription);
        subscriptions_.clear();
    }

private:
    std::vector<std::pair<int, framework::SubscriptionId>> subscriptions_;
};

}  // namespace frimble
