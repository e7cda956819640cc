// A list of listeners that a control invokes (a button's click, a toggle's or slider's new value).
// Listeners may add or remove listeners, or destroy the control, while the event is invoked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls the listeners registered when the call begins, in the order they were added.
    void Invoke(Args... args) const {
        if (listeners_.empty())
            return;
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
