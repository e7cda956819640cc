// The main and interface cameras and the virtual camera of each camera type of the run. The brain
// on the main camera makes the most recently activated virtual camera live, so switching is
// re-activating a child of the rig after rewriting the brain's blend time.
#pragma once

#include <utility>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/base/FrameworkComponent.h"
#include "game/run/CameraType.h"

namespace frimble {

class CameraRigComponent : public framework::FrameworkComponent {
public:
    CameraRigComponent() { SetFrameMessages(0); }

    // Set in the scene.
    engine::WeakRef<engine::Camera> mainCamera;
    engine::WeakRef<engine::Camera> uiCamera;
    engine::WeakRef<engine::CameraBrain> cameraBrain;
    // The one last made live by SetCamera.
    engine::WeakRef<engine::VirtualCamera> currentCamera;
    // The main camera's culling mask when the rig started; every scene change goes back to it.
    int defaultCullingMask = 0;
    engine::WeakRef<engine::Transform> mainCameraTransform;

    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    engine::Camera* UiCamera() const { return uiCamera.Get(); }
    engine::Transform* MainCameraTransform() const { return mainCameraTransform.Get(); }

    // Makes the camera of `type` live, blending from the current view over `blendTime` seconds, and
    // points it at its targets. Null changes nothing, not even the blend time.
    void SetCamera(CameraType type, float blendTime, engine::Transform* follow, engine::Transform* lookAt);
    // The same for the virtual camera on `cameraTrans`'s object.
    void SetCamera(engine::Transform& cameraTrans, float blendTime, engine::Transform* follow,
                   engine::Transform* lookAt);
    // The virtual camera on child number `type` of the rig; null for Null or a missing child.
    engine::VirtualCamera* GetCamera(CameraType type) const;
    engine::VirtualCamera* GetCurrentCamera() const { return currentCamera.Get(); }
    void ChangeMainCamera(engine::Camera* tempCamera) { mainCamera = tempCamera; }
    void CopyCameraPosFromOtherCamera(CameraType targetType, CameraType sourceType);

    // Layer masks of the main camera; nothing happens while no main camera is set.
    void AddCameraCullingMask(int mask);
    void RemoveCameraCullingMask(int mask);
    void ResetCameraCullingMask();

    // Places the current camera (world position, Euler angles in degrees) and sets its lens.
    void SetCurrentCameraInfo(const engine::Vector3& pos, const engine::Vector3& rot, float fov);

    // Widens the view on tall screens: 0.3 s of game time later, the lens of every active virtual
    // camera of the rig is multiplied by the adaptation factor (AdaptationComponent::GetFixedArgs).
    // Runs once as the rig starts.
    void InitFov();
    // The factor went from `before` to `after` (the window took a new shape): the cameras InitFov
    // widened are scaled by after / before, keeping any lens set since. Nothing before InitFov ran.
    void ReapplyFov(float before, float after);

protected:
    void Start() override;

private:
    engine::Routine InitFovIE();

    std::vector<engine::WeakRef<engine::VirtualCamera>> adaptedCameras_;
};

}  // namespace frimble
