/*
 * Carries points between the screen, the 3D world and the plane of a canvas rect. Conversions onto
 * a rect end in ToRectPlane, which updates the layout and then yields both the world and the local
 * point; the public functions pass on the one they are asked for. World points take two steps, to
 * a pixel through the world camera and from there to the rect through the UI camera. Use an output
 * only when the call returned true.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"

namespace engine::RectTransformUtility {

namespace {

// The layout comes first, or the plane would be taken from a stale Transform.
bool ToRectPlane(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector3& world,
                 Vector2& local) {
    rect.ForceUpdateRectTransforms();
    return ScreenPointToRectPlane(rect.transform(), screenPoint, camera, world, local);
}

// A null camera is a failure here, unlike in WorldToScreenPoint, where it means an overlay. Points
// with z at or below 0 are refused because a perspective projection would mirror them onto the
// screen.
bool WorldToScreenInFront(const Camera* worldCamera, const Vector3& worldPoint, Vector2& screen) {
    if (!worldCamera)
        return false;
    Vector3 s = worldCamera->WorldToScreenPoint(worldPoint);
    if (s.z <= 0)
        return false;
    screen = {s.x, s.y};
    return true;
}

// A rect under no enabled canvas also gets null and is treated as an overlay.
const Camera* CanvasCamera(const RectTransform& rect) {
    Canvas* canvas = rect.canvas();
    return canvas ? canvas->eventCamera() : nullptr;
}

}  // namespace

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    Vector2 local;
    return ToRectPlane(rect, screenPoint, camera, worldPoint, local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
    Vector3 world;
    return ToRectPlane(rect, screenPoint, camera, world, localPoint);
}

// The local point and rect() both count from the pivot, so they compare directly: in a rect 100
// wide with a centred pivot, x = 60 lies outside -50 to 50.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

// The depth is dropped, so the result does not tell whether the point was behind the camera.
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera)
        return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

// If the first step fails the second is not run, and localPoint stays untouched.
bool WorldToLocalPointInRectangle(const RectTransform& rect, const Vector3& worldPoint,
                                  const Camera* worldCamera, const Camera* uiCamera, Vector2& localPoint) {
    Vector2 screen;
    return WorldToScreenInFront(worldCamera, worldPoint, screen) &&
           ScreenPointToLocalPointInRectangle(rect, screen, uiCamera, localPoint);
}

bool WorldToWorldPointInRectangle(const RectTransform& rect, const Vector3& worldPoint,
                                  const Camera* worldCamera, const Camera* uiCamera, Vector3& pointOnRect) {
    Vector2 screen;
    return WorldToScreenInFront(worldCamera, worldPoint, screen) &&
           ScreenPointToWorldPointInRectangle(rect, screen, uiCamera, pointOnRect);
}

// If there is no main camera to be had, the null ends in false.
bool WorldToLocalPointInRectangle(const RectTransform& rect, const Vector3& worldPoint, Vector2& localPoint) {
    return WorldToLocalPointInRectangle(rect, worldPoint, Camera::main(rect.world()), CanvasCamera(rect),
                                        localPoint);
}

bool WorldToWorldPointInRectangle(const RectTransform& rect, const Vector3& worldPoint,
                                  Vector3& pointOnRect) {
    return WorldToWorldPointInRectangle(rect, worldPoint, Camera::main(rect.world()), CanvasCamera(rect),
                                        pointOnRect);
}

}  // namespace engine::RectTransformUtility
