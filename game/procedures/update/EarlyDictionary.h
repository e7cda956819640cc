// The dictionary of the updatable start-up: the update's dialogs and its progress text come before
// the preload, so the splash reads the "Default" dictionary early, and the update path forgets it
// again just before the preload, which reads the (perhaps updated) dictionary as in any start-up.
// The preload waits until the early read has answered, so its own read never meets the early one.
#pragma once

#include "game/shell/procedure/EventSubscriptions.h"

namespace frimble {

class EarlyDictionary {
public:
    // Asks the localization manager for the current language's "Default" dictionary.
    void Read();
    // True from Read until its answer (success or failure) arrives.
    bool Pending() const { return pending_; }
    // Drops every string read so far.
    static void Forget();

private:
    void OnAnswer(const framework::EventArgs& e);

    bool pending_ = false;
    EventSubscriptions subscriptions_;
};

// Whether the start-up may go on to the preload: the early dictionary, if one was read, has
// answered. Forgets it then.
bool ReadyForPreload();

}  // namespace frimble
