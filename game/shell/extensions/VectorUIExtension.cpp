/*
 * Projects points onto the plane of an interface rectangle. World2UI goes from world to screen
 * with one camera and from screen to plane with the other; Screen2UI starts at the screen and ends
 * in the rectangle's own coordinates.
 */
#include "game/shell/extensions/VectorUIExtension.h"

#include "engine/ui/RectTransformUtility.h"

namespace frimble::VectorExtension {

engine::Vector3 World2UI(const engine::Vector3& worldPosition, const engine::Camera* worldCamera,
                         const engine::RectTransform& canvasRect, const engine::Camera* uiCamera) {
    // The screen point is taken as the camera gives it, also for a point behind the camera.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(worldCamera, worldPosition);
    engine::Vector3 onRect;
    // A miss returns the same zero as a real hit at the origin, so callers cannot tell them apart.
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, screen, uiCamera,
                                                                          onRect))
        return engine::Vector3::Zero();
    return onRect;
}

engine::Vector2 Screen2UI(const engine::Vector2& screenPoint, const engine::RectTransform& rect,
                          const engine::Camera* camera) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return engine::Vector2::Zero();
    return local;
}

}  // namespace frimble::VectorExtension
