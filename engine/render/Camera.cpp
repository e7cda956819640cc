/*
 * Converts between world positions and window pixels, and keeps the camera registered with the
 * render service while it is enabled. Both directions go through the same view and projection
 * matrices and the same viewport rectangle, so a change to one mapping must be mirrored in the
 * other. The window is asked for its size on every call, so a resize takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/loop/World.h"
#include "engine/render/RenderService.h"

namespace engine {

// The fraction is cut off: a viewport of half the default width is 270 pixels.
int Camera::pixelWidth() const {
    IWindowBackend* w = world().window();
    return static_cast<int>((w ? w->Width() : 540) * rect.width);
}

int Camera::pixelHeight() const {
    IWindowBackend* w = world().window();
    return static_cast<int>((w ? w->Height() : 960) * rect.height);
}

// A viewport without height yields 1, which avoids a division by zero.
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    // `orthographicSize` is half the visible height. A size of 5 at 540 x 960 shows 2.8125 units
    // to each side.
    if (orthographic) {
        float a = aspect();
        return Matrix4x4::Orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                       orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    // A clip w near zero would make the division blow up, so a tiny positive value replaces it;
    // otherwise its sign is kept.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    float ndcX = clip.x / w, ndcY = clip.y / w;
    IWindowBackend* win = world().window();
    float fullW = static_cast<float>(win ? win->Width() : 540);
    float fullH = static_cast<float>(win ? win->Height() : 960);
    // From -1..1 to 0..1, then into the viewport, then to pixels: 0 in a full 540-pixel window
    // lands on 270.
    float x = (rect.x + (ndcX * 0.5f + 0.5f) * rect.width) * fullW;
    float y = (rect.y + (ndcY * 0.5f + 0.5f) * rect.height) * fullH;
    return {x, y, view.z};
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    IWindowBackend* win = world().window();
    float fullW = static_cast<float>(win ? win->Width() : 540);
    float fullH = static_cast<float>(win ? win->Height() : 960);
    // Undoes the steps of WorldToScreenPoint in reverse order.
    float ndcX = ((screen.x / fullW - rect.x) / rect.width) * 2 - 1;
    float ndcY = ((screen.y / fullH - rect.y) / rect.height) * 2 - 1;
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
    // Depths -1 and 1 are the near and far planes in clip space, so the ray starts on the near
    // plane rather than at the camera.
    Vector3 nearP = inv.MultiplyPoint({ndcX, ndcY, -1});
    Vector3 farP = inv.MultiplyPoint({ndcX, ndcY, 1});
    origin = nearP;
    direction = (farP - nearP).Normalized();
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 origin, direction;
    ScreenPointToRay({screen.x, screen.y}, origin, direction);
    Vector3 forward = transform().forward();
    float along = Vector3::Dot(direction, forward);
    Vector3 camPos = transform().position();
    // A ray almost perpendicular to the view direction never reaches the wanted depth.
    if (std::fabs(along) < 1e-6f)
        return camPos;
    // `screen.z` is depth, not ray length: depth 10 with `along` at 0.5 means 20 units along the
    // ray.
    return camPos + direction * (screen.z / along);
}

Camera* Camera::main(World& world) {
    for (Scene* scene : world.scenes()) {
        for (const auto& root : scene->roots())
            for (Camera* c : root->GetComponentsInChildren<Camera>())
                if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera")
                    return c;
    }
    // The persistent scene is searched last, so a match in the scenes above wins.
    for (const auto& root : world.persistentScene().roots())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera")
                return c;
    return nullptr;
}

void Camera::OnEnable() {
    world().Service<RenderService>().Add(*this);
}

// The lookup may find no service, in which case there is nothing to leave.
void Camera::OnDisable() {
    if (RenderService* service = world().FindService<RenderService>())
        service->Remove(*this);
}

}  // namespace engine
