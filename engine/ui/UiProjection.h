// Maps the world space of a root canvas to screen pixels (origin bottom left). An overlay canvas
// lives in screen pixels already; a screen-space camera canvas is projected through its camera.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class Transform;
class World;

// The screen in pixels: the window's size, or 540 x 960 without a window (as cameras assume).
Vector2 ScreenSize(const World& world);

struct ScreenProjector {
    const Camera* camera = nullptr;  // null: overlay
    Matrix4x4 viewProjection;
    Rect viewport{0, 0, 1, 1};
    Vector2 screen{540.0f, 960.0f};

    // For the tree under `rootCanvas` (null: overlay).
    static ScreenProjector For(const Canvas* rootCanvas, const World& world);
    // Through `camera` (null: overlay).
    static ScreenProjector ForCamera(const Camera* camera, const World& world);
    Vector2 WorldToScreen(const Vector3& world) const;
};

// The smallest axis-aligned rect holding the points (count >= 1).
Rect BoundingRect(const Vector2* points, int count);

// Where the ray under a screen point meets the plane of `rect` (its local z = 0): the world point
// and the local x, y. Without a camera the ray runs along +z (overlay). False when the ray runs
// along the plane or meets it behind its origin.
bool ScreenPointToRectPlane(const Transform& rect, Vector2 screenPoint, const Camera* camera, Vector3& world,
                            Vector2& local);

}  // namespace engine
