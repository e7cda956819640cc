/*
 * Eases the bound camera's field of view up for a dash and back down afterwards, with one named
 * routine per direction. Starting either one stops both first, so only one moves the lens at a
 * time and it carries on from the current width.
 */
#include "game/run/character/PlayerCamera.h"

#include "game/run/CameraRigComponent.h"
#include "game/run/CameraType.h"
#include "game/run/character/Player.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {

// Stopping works by name, so the same constants must be used to start and to stop.
constexpr const char* kDashFovRoutine = "SetDashFovIE";
constexpr const char* kDashEndFovRoutine = "SetDashEndFovIE";
constexpr float kDashStep = 1.0f;
constexpr float kDashEndStep = 0.5f;

}  // namespace

void PlayerCamera::Init(Player& owner) {
    player = &owner;
    if (const CameraRigComponent* rig = GameEntry::CameraRig.Get())
        vCamera = rig->GetCamera(CameraType::MainDefault);
    SetDashEndFov();
}

void PlayerCamera::StopFovIE() {
    StopRoutine(kDashFovRoutine);
    StopRoutine(kDashEndFovRoutine);
}

void PlayerCamera::SetDashFov() {
    StopFovIE();
    StartRoutine(kDashFovRoutine, SetDashFovIE());
}

void PlayerCamera::SetDashEndFov() {
    StopFovIE();
    StartRoutine(kDashEndFovRoutine, SetDashEndFovIE());
}

engine::Routine PlayerCamera::SetDashFovIE() {
    for (;;) {
        engine::VirtualCamera* camera = vCamera.Get();
        // The check comes before the step, so 108 still takes one more: from 90 the lens ends at
        // 109 after 19 steps.
        if (!camera || camera->fieldOfView > kDashFov)
            co_return;
        camera->fieldOfView += kDashStep;
        co_yield nullptr;
    }
}

engine::Routine PlayerCamera::SetDashEndFovIE() {
    for (;;) {
        engine::VirtualCamera* camera = vCamera.Get();
        // At half a degree per step the way back from 109 takes 38 steps and stops on 90. The
        // camera is looked up anew each frame, so the routine ends if it disappears.
        if (!camera || camera->fieldOfView <= kBaseFov)
            co_return;
        camera->fieldOfView -= kDashEndStep;
        co_yield nullptr;
    }
}

}  // namespace frimble
