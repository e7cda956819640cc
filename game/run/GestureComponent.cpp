/*
 * Stores the given swipe relay weakly, replacing the one held before.
 */
#include "game/run/GestureComponent.h"

#include "game/run/GestureSwipeComponent.h"

namespace frimble {

void GestureComponent::SetSwipeComponent(GestureSwipeComponent* tempSwipe) {
    swipe = tempSwipe;
}

}  // namespace frimble
