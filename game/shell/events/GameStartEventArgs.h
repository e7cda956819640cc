// Fired through the event hub when a run starts (the menu's start tap).
#pragma once

#include "framework/event/EventArgs.h"

namespace frimble {

class GameStartEventArgs final : public framework::EventArgsOf<GameStartEventArgs> {
public:
    static GameStartEventArgs* Create() { return framework::ReferencePool::Acquire<GameStartEventArgs>(); }
    void Clear() override {}
};

}  // namespace frimble
