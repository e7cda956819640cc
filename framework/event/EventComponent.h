// The event hub. Fire only queues: every event fired since the last framework update is delivered
// at the start of the next one (before procedures, state machines and managers), in firing order,
// to its handlers in subscription order; then its argument object goes back to the reference pool.
// An event fired while events are being delivered goes out at the following update. There is no
// immediate fire: the game never needs one, and queuing keeps every handler outside other handlers.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

using EventHandler = std::function<void(const ObjectRef& sender, const EventArgs& e)>;
// Names one subscription; 0 is never one.
using SubscriptionId = uint64_t;

class EventComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~EventComponent() override;

    // Handlers subscribed while an event is being delivered hear the next event, not that one.
    SubscriptionId Subscribe(int id, EventHandler handler);
    // The game's style: an object and one of its methods (its own or a base class's), unsubscribed
    // by the same pair. An engine object that is destroyed without unsubscribing is skipped and
    // dropped, never called.
    template <class O, class B>
    SubscriptionId Subscribe(int id, O* owner, void (B::*method)(const ObjectRef&, const EventArgs&)) {
        static_assert(std::is_base_of_v<B, O>, "the method must belong to the owner's class or a base of it");
        if (!owner || !method)
            return ReportInvalidHandler(id);
        B* target = owner;
        return AddHandler(
            id, [target, method](const ObjectRef& s, const EventArgs& e) { (target->*method)(s, e); },
            Key(target, method), LifeOf(owner));
    }

    // A handler unsubscribed while an event is being delivered is not called again, not even later in
    // that same delivery. Unsubscribing what is not subscribed is reported and answers false.
    bool Unsubscribe(int id, SubscriptionId subscription);
    template <class O, class B>
    bool Unsubscribe(int id, O* owner, void (B::*method)(const ObjectRef&, const EventArgs&)) {
        return RemoveHandler(id, Key(static_cast<B*>(owner), method));
    }

    bool Check(int id, SubscriptionId subscription) const;
    template <class O, class B>
    bool Check(int id, O* owner, void (B::*method)(const ObjectRef&, const EventArgs&)) const {
        return FindHandler(id, Key(static_cast<B*>(owner), method)) != nullptr;
    }
    // Handlers subscribed to `id`.
    size_t Count(int id) const;

    // Queues the event; the hub owns `e` from here on (it must come from the reference pool).
    void Fire(const ObjectRef& sender, EventArgs* e);
    // Events fired and not yet delivered.
    size_t QueuedCount() const { return queue_.size(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    // An (object, method) pair compared by its bytes: member pointers of different classes have no
    // common type, but equal pairs have equal bytes.
    struct HandlerKey {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const HandlerKey& o) const {
            return owner == o.owner && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Handler {
        SubscriptionId subscription;
        EventHandler function;
        HandlerKey key;
        std::shared_ptr<engine::LifeToken> life;  // set when the owner is an engine object
        bool removed = false;
    };
    struct HandlerList {
        std::vector<std::unique_ptr<Handler>> handlers;  // stable addresses: delivery may add or remove
        bool hasRemoved = false;
        size_t live = 0;
    };
    struct QueuedEvent {
        ObjectRef sender;
        EventArgs* args;
    };

    template <class B, class M>
    static HandlerKey Key(B* owner, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large");
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    template <class O>
    static std::shared_ptr<engine::LifeToken> LifeOf(O* owner) {
        if constexpr (std::is_base_of_v<engine::Object, O>)
            return owner->life();
        else
            return nullptr;
    }

    SubscriptionId ReportInvalidHandler(int id);
    SubscriptionId AddHandler(int id, EventHandler function, const HandlerKey& key,
                              std::shared_ptr<engine::LifeToken> life);
    bool RemoveHandler(int id, const HandlerKey& key);
    const Handler* FindHandler(int id, const HandlerKey& key) const;
    void MarkRemoved(HandlerList& list, Handler& handler);
    void Deliver(const QueuedEvent& event);
    void Compact();

    std::unordered_map<int, HandlerList> lists_;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> delivering_;
    SubscriptionId nextSubscription_ = 0;
    bool updating_ = false;
    bool hasRemovals_ = false;
};

}  // namespace framework
