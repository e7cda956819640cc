/*
 * Turns canvas positions into screen pixels, and screen points back into positions on a rect's
 * plane. The two factories read the camera's matrices, its viewport and the screen size once, so
 * WorldToScreen works from that copy: build a new ScreenProjector after the camera or the window
 * changes. The projector does not own its camera.
 */
#include "engine/ui/UiProjection.h"

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 ScreenSize(const World& world) {
    if (IWindowBackend* w = world.window())
        return {static_cast<float>(w->Width()), static_cast<float>(w->Height())};
    return {540.0f, 960.0f};
}

ScreenProjector ScreenProjector::For(const Canvas* rootCanvas, const World& world) {
    return ForCamera(rootCanvas ? rootCanvas->eventCamera() : nullptr, world);
}

ScreenProjector ScreenProjector::ForCamera(const Camera* cam, const World& world) {
    ScreenProjector p;
    p.screen = ScreenSize(world);
    if (cam) {
        p.camera = cam;
        p.viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
        p.viewport = cam->rect;
    }
    return p;
}

Vector2 ScreenProjector::WorldToScreen(const Vector3& world) const {
    if (!camera)
        return {world.x, world.y};
    Vector4 clip = viewProjection * Vector4{world.x, world.y, world.z, 1};
    // Keeps the divide finite for a point whose clip w is zero or nearly so.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    float ndcX = clip.x / w, ndcY = clip.y / w;
    // From -1..1 to 0..1, then into the viewport, then to pixels: ndcX 0 in a viewport with x 0.5
    // and width 0.5 on a 540 pixel screen gives (0.5 + 0.25) * 540 = 405.
    return {(viewport.x + (ndcX * 0.5f + 0.5f) * viewport.width) * screen.x,
            (viewport.y + (ndcY * 0.5f + 0.5f) * viewport.height) * screen.y};
}

Rect BoundingRect(const Vector2* points, int count) {
    // Starts from the first point, not from zero, which would pull the origin into the rect.
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenPointToRectPlane(const Transform& rect, Vector2 screenPoint, const Camera* camera, Vector3& world,
                            Vector2& local) {
    Vector3 origin, direction;
    if (camera) {
        camera->ScreenPointToRay(screenPoint, origin, direction);
    } else {
        origin = {screenPoint.x, screenPoint.y, -100.0f};
        direction = Vector3::Forward();
    }
    Vector3 normal = rect.rotation() * Vector3::Back();
    float along = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would make the division below explode.
    if (std::fabs(along) < 1e-6f)
        return false;
    float distance = Vector3::Dot(rect.position() - origin, normal) / along;
    if (distance < 0)
        return false;
    world = origin + direction * distance;
    Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

}  // namespace engine
