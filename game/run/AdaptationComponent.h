// The factor by which the camera rig widens its field of view on screens taller than the 720 x 1280
// design: the safe area's height scaled to the design width, over the design height. A 1080 x 1920
// screen gives 1, 1080 x 2340 (9:19.5) gives 1.21875, a wider screen less than 1. On the desktop
// the safe area is the whole window; the factor is computed when the component starts and again
// whenever the window reports a new size, and the rig then re-applies it.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class AdaptationComponent : public framework::FrameworkComponent {
public:
    static constexpr float designWidth = 720.0f;
    static constexpr float designHeight = 1280.0f;

    // (height × (720 / width), rounded half to even) / 1280, in single precision; 1 for an empty area.
    static float ComputeFixedArgs(int safeWidth, int safeHeight);

    // Set in the scene: without it the factor is 1 whatever the screen.
    bool active = false;

    // The factor from the current screen.
    void SetFovFixedArgs();
    // fixedArgs when active, else 1.
    float GetFixedArgs() const { return active ? fixedArgs : 1.0f; }
    float FixedArgs() const { return fixedArgs; }

protected:
    void Start() override;
    void Update() override;

private:
    float fixedArgs = 1.0f;
};

}  // namespace frimble
