// Conversions between screen points (pixels, origin bottom left), world points and the local
// space of a canvas rect. A null camera means an overlay canvas, whose world space is the screen.
// Each call brings the rect's layout up to date first.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// Where the ray under `screenPoint` meets the rect's plane; false when it runs along the plane or
// the plane is behind the camera.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

// A point of the 3D world, seen by `worldCamera`, carried onto the plane of `rect` as `uiCamera`
// sees the same screen point (coin flights from the road to the top bar). False when the point
// is behind the world camera or the screen point misses the rect's plane.
bool WorldToLocalPointInRectangle(const RectTransform& rect, const Vector3& worldPoint,
                                  const Camera* worldCamera, const Camera* uiCamera, Vector2& localPoint);
bool WorldToWorldPointInRectangle(const RectTransform& rect, const Vector3& worldPoint,
                                  const Camera* worldCamera, const Camera* uiCamera, Vector3& pointOnRect);
// The same with the world's main camera and the camera of the rect's canvas.
bool WorldToLocalPointInRectangle(const RectTransform& rect, const Vector3& worldPoint, Vector2& localPoint);
bool WorldToWorldPointInRectangle(const RectTransform& rect, const Vector3& worldPoint, Vector3& pointOnRect);

}  // namespace RectTransformUtility
}  // namespace engine
