// One hit of a canvas raycast: the graphic's object, its layer, and where it sorts.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<Graphic> graphic;
    WeakRef<GraphicRaycaster> module;  // the raycaster that saw it
    int layer = 0;                     // the object's layer at the time of the hit
    int sortingOrder = 0;              // of the canvas the graphic draws with
    int depth = 0;                     // place in this frame's canvas drawing order; higher is in front
    Vector2 screenPosition;            // pixels, origin bottom left
    Vector3 worldPosition;             // on the graphic's plane

    bool isValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
