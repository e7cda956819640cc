/*
 * Switches between the virtual cameras that are children of the rig, and adjusts their lenses and
 * the main camera's layer mask. Start saves the mask and begins a delayed routine that widens the
 * active cameras and remembers them for later resizes. SetCamera picks a child by type, or takes a
 * transform, and records it as current, which is the camera SetCurrentCameraInfo then moves. The
 * links are weak and tested before use.
 */
#include "game/run/CameraRigComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/run/AdaptationComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {

// The bit of a layer number, taking the number modulo 32 as a shift does on the phones.
uint32_t LayerBit(int mask) {
    // Layer 33 gives the same bit as layer 1; without the mask, a shift by 32 or more would be
    // undefined in C++.
    return 1u << (static_cast<unsigned>(mask) & 31u);
}

}  // namespace

void CameraRigComponent::Start() {
    if (engine::Camera* camera = mainCamera.Get()) {
        // Saved before the layer calls can alter the mask, since ResetCameraCullingMask restores
        // this value.
        defaultCullingMask = static_cast<int>(camera->cullingMask);
        mainCameraTransform = &camera->transform();
    }
    InitFov();
}

// Each run multiplies the lenses again and adds the cameras to the list once more, so this is not
// a way to refresh the factor; ReapplyFov is.
void CameraRigComponent::InitFov() {
    StartRoutine("InitFovIE", InitFovIE());
}

engine::Routine CameraRigComponent::InitFovIE() {
    co_yield engine::WaitForSeconds{0.3f};
    // Read after the wait, so a resize during the delay is already included. ReapplyFov finds an
    // empty list until then and cannot apply the factor twice.
    const AdaptationComponent* adaptation = GameEntry::Adaptation.Get();
    const float factor = adaptation ? adaptation->GetFixedArgs() : 1.0f;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        engine::VirtualCamera* camera = child.GetComponent<engine::VirtualCamera>();
        if (!camera || !child.activeInHierarchy())
            continue;
        camera->fieldOfView *= factor;
        // Inactive cameras were skipped above, so they are neither widened here nor scaled by
        // later resizes.
        adaptedCameras_.emplace_back(camera);
    }
}

void CameraRigComponent::ReapplyFov(float before, float after) {
    // Guards the division below. Going from 1.25 to 1 turns a lens of 50 into 40.
    if (before <= 0.0f)
        return;
    for (const engine::WeakRef<engine::VirtualCamera>& ref : adaptedCameras_)
        if (engine::VirtualCamera* camera = ref.Get())
            camera->fieldOfView *= after / before;
}

void CameraRigComponent::SetCamera(CameraType type, float blendTime, engine::Transform* follow,
                                   engine::Transform* lookAt) {
    if (type == CameraType::Null)
        return;
    // Written before the switch: the brain reads it when it sees the new live camera.
    if (engine::CameraBrain* brain = cameraBrain.Get())
        brain->set_defaultBlendTime(blendTime);
    engine::VirtualCamera* camera = GetCamera(type);
    // Recorded even when null, so after a failed lookup SetCurrentCameraInfo does nothing instead
    // of moving the previous camera.
    currentCamera = camera;
    if (!camera) {
        engine::Log::Warning("The camera rig has no virtual camera at child {0}.", static_cast<int>(type));
        return;
    }
    camera->set_follow(follow);
    camera->set_lookAt(lookAt);
    // Re-activating makes it the most recently activated virtual camera, which the brain takes live.
    camera->gameObject().SetActive(false);
    camera->gameObject().SetActive(true);
}

void CameraRigComponent::SetCamera(engine::Transform& cameraTrans, float blendTime, engine::Transform* follow,
                                   engine::Transform* lookAt) {
    if (engine::CameraBrain* brain = cameraBrain.Get())
        brain->set_defaultBlendTime(blendTime);
    cameraTrans.gameObject().SetActive(false);
    cameraTrans.gameObject().SetActive(true);
    engine::VirtualCamera* camera = cameraTrans.gameObject().GetComponent<engine::VirtualCamera>();
    currentCamera = camera;
    if (!camera)
        return;
    camera->set_follow(follow);
    camera->set_lookAt(lookAt);
}

engine::VirtualCamera* CameraRigComponent::GetCamera(CameraType type) const {
    // The enum value is the child index, so the order of the rig's children has to match
    // CameraType.
    const int index = static_cast<int>(type);
    if (index < 0 || index >= transform().childCount())
        return nullptr;
    return transform().GetChild(index)->gameObject().GetComponent<engine::VirtualCamera>();
}

void CameraRigComponent::CopyCameraPosFromOtherCamera(CameraType targetType, CameraType sourceType) {
    engine::VirtualCamera* target = GetCamera(targetType);
    engine::VirtualCamera* source = GetCamera(sourceType);
    if (target && source)
        target->transform().set_position(source->transform().position());
}

void CameraRigComponent::AddCameraCullingMask(int mask) {
    if (engine::Camera* camera = mainCamera.Get())
        camera->cullingMask |= LayerBit(mask);
}

void CameraRigComponent::RemoveCameraCullingMask(int mask) {
    if (engine::Camera* camera = mainCamera.Get())
        camera->cullingMask &= ~LayerBit(mask);
}

void CameraRigComponent::ResetCameraCullingMask() {
    // Drops every layer change made since the rig started, not just the last one.
    if (engine::Camera* camera = mainCamera.Get())
        camera->cullingMask = static_cast<uint32_t>(defaultCullingMask);
}

void CameraRigComponent::SetCurrentCameraInfo(const engine::Vector3& pos, const engine::Vector3& rot,
                                              float fov) {
    engine::VirtualCamera* camera = currentCamera.Get();
    if (!camera)
        return;
    camera->transform().SetPositionAndRotation(pos, engine::Quaternion::Euler(rot));
    camera->fieldOfView = fov;
}

}  // namespace frimble
