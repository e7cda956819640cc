// A camera: what part of the world is drawn, from where, into which part of the screen. The
// render service turns every enabled camera into a CameraView of the frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera() { SetFrameMessages(0); }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    // Drawn after the canvases, over them: the camera of 3D models shown in front of the forms.
    bool drawOverCanvases = false;
    Rect rect{0, 0, 1, 1};  // normalised viewport

    // Pixel size of the target (the window, or 540 x 960 when there is none).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    // Screen pixels, origin bottom left; z = distance along the view direction.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A point `screen.z` units in front of the camera under the screen point (origin bottom left).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Ray through a screen point: origin and normalised direction.
    void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

    static Camera* main(World& world);  // the first enabled camera tagged "MainCamera"

    // Join and leave the frame (subclasses that override these must call them).
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    int registryIndex_ = -1;
};

}  // namespace engine
