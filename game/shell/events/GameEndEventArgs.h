// Fired through the event hub when a run ends. It is also the base of the custom events, which keep
// ids of their own: a listener of this class never hears a custom event.
#pragma once

#include "framework/event/EventArgs.h"

namespace frimble {

class GameEndEventArgs : public framework::EventArgsOf<GameEndEventArgs> {
public:
    static GameEndEventArgs* Create() { return framework::ReferencePool::Acquire<GameEndEventArgs>(); }
    void Clear() override {}
};

}  // namespace frimble
