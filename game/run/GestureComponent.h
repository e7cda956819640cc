// Holds the active swipe relay, which turns a finished swipe into a game event.
#pragma once

#include "engine/core/Object.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

class GestureSwipeComponent;

class GestureComponent : public framework::FrameworkComponent {
public:
    GestureComponent() { SetFrameMessages(0); }

    void SetSwipeComponent(GestureSwipeComponent* tempSwipe);

    // The relay enabled last.
    engine::WeakRef<GestureSwipeComponent> swipe;
};

}  // namespace frimble
