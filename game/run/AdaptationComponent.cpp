/*
 * Turns the window size into the field-of-view factor and, when a resize changes it, passes the
 * old and new factors to the camera rig.
 */
#include "game/run/AdaptationComponent.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/UiProjection.h"
#include "game/run/CameraRigComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

float AdaptationComponent::ComputeFixedArgs(int safeWidth, int safeHeight) {
    if (safeWidth <= 0 || safeHeight <= 0)
        return 1.0f;
    // A 1080 x 2340 area gives a scale of 0.6667 and a height of 1560, and 1560 / 1280 is 1.21875.
    const float scale = designWidth / static_cast<float>(safeWidth);
    // nearbyint rounds in the current mode, to nearest with halves to even.
    const float height = std::nearbyint(static_cast<float>(safeHeight) * scale);
    return height / designHeight;
}

void AdaptationComponent::Start() {
    SetFovFixedArgs();
}

void AdaptationComponent::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input || !input->windowEvents().sizeChanged)
        return;
    // Read before the recompute, because the rig scales by the ratio of new to old. While inactive
    // both reads give 1 and the rig is left alone.
    const float before = GetFixedArgs();
    SetFovFixedArgs();
    if (GetFixedArgs() != before)
        if (CameraRigComponent* rig = GameEntry::CameraRig.Get())
            rig->ReapplyFov(before, GetFixedArgs());
}

void AdaptationComponent::SetFovFixedArgs() {
    const engine::Vector2 screen = engine::ScreenSize(world());
    fixedArgs = ComputeFixedArgs(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

}  // namespace frimble
