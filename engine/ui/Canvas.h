// A canvas: the root of a tree of canvas elements drawn on top of the 3D picture, or a nested
// canvas inside one. A root canvas takes the whole screen (overlay) or the view of a camera
// (screen-space camera, at planeDistance in front of it), scaled by its CanvasScaler. A nested
// canvas with overrideSorting draws at its own sorting order; without it, it draws with its parent.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public UiBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;  // screen-space camera: world units in front of the camera
    bool overrideSorting = false;  // nested canvases only; a root canvas always sorts by its order
    int sortingOrder = 0;

    Camera* worldCamera() const;
    void set_worldCamera(Camera* camera);

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera that sees this canvas tree; null for overlay (or a camera canvas without camera,
    // which then behaves as an overlay).
    Camera* eventCamera() const;
    // Canvas units to screen pixels, from the root's CanvasScaler (or `set_scaleFactor` without one).
    float scaleFactor() const;
    void set_scaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.0f; }
    // Pixels the root canvas covers: the screen, or the camera's viewport.
    Vector2 pixelSize() const;
    // Size of the root canvas in canvas units.
    Vector2 canvasSize() const;
    // Order of creation among the canvases of this world; breaks ties of sorting order.
    uint64_t creationOrder() const { return creationOrder_; }

    // Root canvases: sets the RectTransform's size and the Transform from the screen and scaler.
    void ApplyRootLayout();

protected:
    void OnAttachedToObject() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;
    // ApplyRootLayout for a canvas known to be a root, scaled by `scaler` (null: none).
    void LayOutAsRoot(const CanvasScaler* scaler);
    // The camera a root canvas is seen through; null for overlay.
    Camera* RootCamera() const;
    // Canvas units to pixels of a root canvas covering `pixels`, scaled by `scaler` (null: none).
    float RootScale(const CanvasScaler* scaler, Vector2 pixels) const;

    WeakRef<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    uint64_t creationOrder_ = 0;
};

}  // namespace engine
