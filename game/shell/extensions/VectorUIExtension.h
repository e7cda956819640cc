// Carrying points from the 3D world or the screen onto the interface: where a sold frimble's coins
// start their flight to the top bar.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace frimble::VectorExtension {

// The world point on `canvasRect`'s plane that `uiCamera` sees at the screen point where
// `worldCamera` sees `worldPosition` (a null camera: an overlay canvas, whose world is the
// screen). Zero when that screen point does not meet the plane.
engine::Vector3 World2UI(const engine::Vector3& worldPosition, const engine::Camera* worldCamera,
                         const engine::RectTransform& canvasRect, const engine::Camera* uiCamera);

// The point in `rect`'s local coordinates that `camera` sees at `screenPoint` (pixels, origin
// bottom left). Zero when the screen point does not meet the rect's plane.
engine::Vector2 Screen2UI(const engine::Vector2& screenPoint, const engine::RectTransform& rect,
                          const engine::Camera* camera);

}  // namespace frimble::VectorExtension
