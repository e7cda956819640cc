/*
 * Ties a raycaster to its canvas and to the world's event system, and leaves the search itself to
 * CanvasSystem.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void GraphicRaycaster::OnAttachedToObject() {
    UiBehaviour::OnAttachedToObject();
    gameObject().GetOrAddComponent<Canvas>();
}

void GraphicRaycaster::OnEnable() {
    // A raycaster is of no use without something sending it the pointer.
    world().Service<EventSystem>();
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    // Passing `this` limits the search to this raycaster; EventSystem passes null to ask them all.
    world().Service<CanvasSystem>().Raycast(screenPoint, this, out);
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    Raycast(screenPoint, out);
    return out;
}

}  // namespace engine
