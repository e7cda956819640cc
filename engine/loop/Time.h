// Frame time of the world: scaled and real deltas and totals, the time scale, the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // scaled seconds since the start, up to this frame
    double unscaledTime = 0;      // real seconds since the start, up to this frame
    float timeScale = 1;          // 0 freezes every game-time wait, routine and tween
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this much game time
    int64_t frameCount = 0;                // frames begun so far; 1 during the first frame
    bool inFixedStep = false;
};

// Reads the time of the current world (the one whose frame is running, or the last created).
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float timeScale();
void set_timeScale(float scale);
float fixedDeltaTime();
int64_t frameCount();
}  // namespace Time

}  // namespace engine
