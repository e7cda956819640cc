/*
 * Places canvases on the screen or in front of a camera and answers size and scale queries for
 * their tree. Canvases register with the world's CanvasSystem while enabled. The queries first
 * climb to the root canvas, since camera, pixel size and scale are decided there. LayOutAsRoot
 * turns the same values into the root's rect size and Transform, writing only what changed.
 */
#include "engine/ui/Canvas.h"

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"

namespace engine {

void Canvas::OnAttachedToObject() {
    UiBehaviour::OnAttachedToObject();
    creationOrder_ = world().Service<CanvasSystem>().NextCreationOrder();
}

void Canvas::OnEnable() {
    world().Service<CanvasSystem>().Register(*this);
}

// Uses FindService and accepts null, so disabling also works when the world has no CanvasSystem.
void Canvas::OnDisable() {
    if (CanvasSystem* system = world().FindService<CanvasSystem>())
        system->Unregister(*this);
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.Get();
}

void Canvas::set_worldCamera(Camera* camera) {
    worldCamera_ = camera;
}

// Disabled canvases above do not count, so disabling a parent canvas can make this one a root.
bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parentObject(); p; p = p->parentObject())
        if (RectTransform* r = RectTransform::Of(*p))
            if (Canvas* c = r->canvasComponent(); c && c->enabled())
                return false;
    return true;
}

// Climbs to the very top and keeps the last enabled canvas found, so with several nested levels
// the outermost wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* p = gameObject().parentObject(); p; p = p->parentObject())
        if (RectTransform* r = RectTransform::Of(*p))
            if (Canvas* c = r->canvasComponent(); c && c->enabled())
                root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    return root->worldCamera_.Get();
}

Vector2 Canvas::pixelSize() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (Camera* cam = root->eventCamera())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return ScreenSize(world());
}

// An enabled CanvasScaler on the root overrides the factor set by hand.
float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (const CanvasScaler* scaler = root->gameObject().GetComponent<CanvasScaler>();
        scaler && scaler->enabled())
        return scaler->ScaleFactorFor(root->pixelSize());
    return root->scaleFactor_;
}

// A 1920x1080 screen at factor 2 is 960x540 canvas units.
Vector2 Canvas::canvasSize() const {
    return pixelSize() / scaleFactor();
}

void Canvas::ApplyRootLayout() {
    if (!isRootCanvas() || !rectTransform())
        return;
    LayOutAsRoot(gameObject().GetComponent<CanvasScaler>());
}

Camera* Canvas::RootCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
}

float Canvas::RootScale(const CanvasScaler* scaler, Vector2 pixels) const {
    return scaler && scaler->enabled() ? scaler->ScaleFactorFor(pixels) : scaleFactor_;
}

// Must be called on a root only; `scaler` should be the one on this object, so that the results
// agree with scaleFactor() and canvasSize().
void Canvas::LayOutAsRoot(const CanvasScaler* scaler) {
    // This is the root: eventCamera(), pixelSize() and scaleFactor() read it without walking up.
    Camera* cam = RootCamera();
    Vector2 pixels =
        cam ? Vector2{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())}
            : ScreenSize(world());
    float scale = RootScale(scaler, pixels);
    Vector2 size = pixels / scale;
    rectTransform()->DriveAsRoot(size);

    Vector3 position, scale3;
    Quaternion rotation;
    if (cam) {
        // The canvas fills the camera's view at planeDistance.
        Transform& ct = cam->transform();
        // Height of the view at planeDistance in world units. With a 60 degree field of view at
        // distance 100 it is about 115.5, so a canvas 1080 units high gets scale 0.107.
        float viewHeight = cam->orthographic
                               ? 2.0f * cam->orthographicSize
                               : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
        // A canvas without height falls back to scale 1 instead of dividing by zero.
        float s = size.y > 0 ? viewHeight / size.y : 1.0f;
        position = ct.position() + ct.forward() * planeDistance;
        rotation = ct.rotation();
        scale3 = {s, s, s};
    } else {
        // An overlay canvas's world space is the screen in pixels, origin bottom left.
        position = {pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
        // Size is pixels divided by scale, so scaling by the same factor makes the canvas cover
        // the screen exactly.
        scale3 = {scale, scale, scale};
    }
    Transform& t = transform();
    if (Transform* parent = t.parent()) {
        // What set_position and set_rotation would write, written only when it differs so that a
        // still canvas leaves its Transform untouched.
        Vector3 localPosition = parent->InverseTransformPoint(position);
        // The target pose is in world space and has to be expressed relative to the parent before
        // it can be compared with the stored local values.
        Quaternion localRotation = parent->rotation().Inverse() * rotation;
        if (!(t.localPosition() == localPosition))
            t.set_localPosition(localPosition);
        if (!(t.localRotation() == localRotation.Normalized()))  // as the Transform stores it
            t.set_localRotation(localRotation);
    } else {
        if (!(t.localPosition() == position))
            t.set_localPosition(position);
        rotation = rotation.Normalized();  // as the Transform stores it, so an unchanged pose is no write
        if (!(t.localRotation() == rotation))
            t.set_localRotation(rotation);
    }
    if (!(t.localScale() == scale3))
        t.set_localScale(scale3);
}

}  // namespace engine
