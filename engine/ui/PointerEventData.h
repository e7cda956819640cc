// The state of the pointer (touch 0, or the mouse) that the event system hands to the pointer
// handlers: where it is and was pressed, and which objects it is over, pressed and drags.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int button = 0;         // 0: the primary button (the only one backends report so far)
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the current press began

    WeakRef<GameObject> pointerEnter;     // the object the pointer is over (the hit)
    WeakRef<GameObject> pointerPress;     // the object that took the press (has a down or click handler)
    WeakRef<GameObject> rawPointerPress;  // the object hit by the press
    WeakRef<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<WeakRef<GameObject>> hovered;  // every object with an enter sent and no exit yet

    bool eligibleForClick = false;  // a release over the press object clicks it
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may clear it to drag at once
};

}  // namespace engine
