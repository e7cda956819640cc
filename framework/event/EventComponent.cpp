/*
 * Keeps one handler list per event id and a queue of fired events, and joins the two once per
 * framework update. The Subscribe forms pass valid handlers to AddHandler, Fire only appends to
 * queue_, and FrameworkUpdate swaps that queue into delivering_ and gives each entry to Deliver.
 * Removal takes two steps: MarkRemoved flags a handler and Compact frees the flagged ones, at once
 * when idle or after the whole batch while updating_ is set. That delay keeps Deliver's indices
 * and references valid when handlers unsubscribe themselves or each other.
 */
#include "framework/event/EventComponent.h"

#include <exception>

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

EventComponent::~EventComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    // Undelivered arguments still belong to the pool.
    for (const QueuedEvent& event : queue_)
        ReferencePool::Release(event.args);
    queue_.clear();
}

void EventComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Events);
}

SubscriptionId EventComponent::ReportInvalidHandler(int id) {
    Log::Error("Event handler is invalid (event id '{0}').", id);
    return 0;
}

SubscriptionId EventComponent::Subscribe(int id, EventHandler handler) {
    if (!handler)
        return ReportInvalidHandler(id);
    // The empty key means no owner: duplicates are not checked, so the same function subscribed
    // twice is called twice, and only the returned number can unsubscribe it.
    return AddHandler(id, std::move(handler), HandlerKey{}, nullptr);
}

SubscriptionId EventComponent::AddHandler(int id, EventHandler function, const HandlerKey& key,
                                          std::shared_ptr<engine::LifeToken> life) {
    if (key.owner && FindHandler(id, key)) {
        Log::Error("Event '{0}' already has this handler; it is not added twice.", id);
        return 0;
    }
    HandlerList& list = lists_[id];
    auto handler = std::make_unique<Handler>();
    // Counting up before use makes the first number 1, which leaves 0 free to mean failure. One
    // counter serves all event ids.
    handler->subscription = ++nextSubscription_;
    handler->function = std::move(function);
    handler->key = key;
    handler->life = std::move(life);
    list.handlers.push_back(std::move(handler));
    ++list.live;
    return nextSubscription_;
}

void EventComponent::MarkRemoved(HandlerList& list, Handler& handler) {
    handler.removed = true;
    // Lowered here and not in Compact, so Count is right in mid-delivery: with three handlers and
    // one just removed, the vector still holds 3 but `live` is 2. Callers must skip handlers
    // already removed, or it would drop twice.
    --list.live;
    list.hasRemoved = true;
    hasRemovals_ = true;
    if (!updating_)
        Compact();
}

bool EventComponent::Unsubscribe(int id, SubscriptionId subscription) {
    auto it = lists_.find(id);
    if (it != lists_.end()) {
        for (auto& handler : it->second.handlers) {
            if (!handler->removed && handler->subscription == subscription) {
                MarkRemoved(it->second, *handler);
                // Return at once: outside an update MarkRemoved has already compacted the vector,
                // so neither the loop nor `handler` can be used any more.
                return true;
            }
        }
    }
    Log::Warning("Event '{0}' has no subscription '{1}' to unsubscribe.", id, subscription);
    return false;
}

bool EventComponent::RemoveHandler(int id, const HandlerKey& key) {
    auto it = lists_.find(id);
    if (it != lists_.end() && key.owner) {
        for (auto& handler : it->second.handlers) {
            if (!handler->removed && handler->key == key) {
                MarkRemoved(it->second, *handler);
                return true;
            }
        }
    }
    Log::Warning("Event '{0}' has no such handler to unsubscribe.", id);
    return false;
}

const EventComponent::Handler* EventComponent::FindHandler(int id, const HandlerKey& key) const {
    auto it = lists_.find(id);
    if (it == lists_.end() || !key.owner)
        return nullptr;
    // Skipping removed entries lets an owner unsubscribe and subscribe again within one delivery;
    // the new entry joins the end of the list.
    for (const auto& handler : it->second.handlers)
        if (!handler->removed && handler->key == key)
            return handler.get();
    return nullptr;
}

bool EventComponent::Check(int id, SubscriptionId subscription) const {
    auto it = lists_.find(id);
    if (it == lists_.end())
        return false;
    for (const auto& handler : it->second.handlers)
        if (!handler->removed && handler->subscription == subscription)
            return true;
    return false;
}

size_t EventComponent::Count(int id) const {
    auto it = lists_.find(id);
    return it == lists_.end() ? 0 : it->second.live;
}

void EventComponent::Fire(const ObjectRef& sender, EventArgs* e) {
    if (!e) {
        Log::Error("Event is invalid.");
        return;
    }
    queue_.push_back({sender, e});
}

void EventComponent::Deliver(const QueuedEvent& event) {
    const EventArgs& args = *event.args;
    auto it = lists_.find(args.Id());
    if (it == lists_.end())
        return;
    // This reference survives a handler subscribing to a new id, because unordered_map does not
    // move its elements when it grows.
    HandlerList& list = it->second;
    // Handlers added by a handler wait for the next event.
    const size_t count = list.handlers.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each round, since a subscribing handler may reallocate the vector; the
        // Handler itself stays put behind its unique_ptr.
        Handler& handler = *list.handlers[i];
        if (handler.removed)
            continue;
        // A null `life` means there is no object to watch. A token without a target means the
        // owner is gone, so the raw pointer bound in `function` must not be used.
        if (handler.life && !handler.life->target) {
            Log::Warning("Event '{0}' handler of a destroyed object is dropped.", args.Id());
            MarkRemoved(list, handler);
            continue;
        }
        // Caught per handler, so the later handlers still hear the event.
        try {
            handler.function(event.sender, args);
        } catch (const std::exception& ex) {
            Log::Error("Event '{0}' ({1}) handler failed with exception '{2}'.", args.Id(),
                       TypeName(typeid(args)), ex.what());
        }
    }
}

void EventComponent::Compact() {
    if (!hasRemovals_)
        return;
    for (auto& [id, list] : lists_) {
        if (!list.hasRemoved)
            continue;
        std::erase_if(list.handlers, [](const std::unique_ptr<Handler>& h) { return h->removed; });
        list.hasRemoved = false;
    }
    hasRemovals_ = false;
}

void EventComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
    if (queue_.empty())
        return;
    updating_ = true;
    // Events fired from here on land in the (now empty) queue and wait for the next update.
    delivering_.swap(queue_);
    for (const QueuedEvent& event : delivering_) {
        Deliver(event);
        // Only after Deliver, whose handlers read these arguments by reference.
        ReferencePool::Release(event.args);
    }
    delivering_.clear();
    updating_ = false;
    Compact();
}

}  // namespace framework
