/*
 * Forwards the free time functions to the TimeState of the current world, narrowing its double
 * totals to float.
 */
#include "engine/loop/Time.h"

#include "engine/loop/World.h"

namespace engine::Time {

namespace {
// Without a world, reads give the defaults of TimeState; a time scale set then stays in this
// fallback and does not pass to a world made later.
TimeState& State() {
    static TimeState fallback;
    World* w = World::Current();
    return w ? w->time() : fallback;
}
}  // namespace

float deltaTime() {
    return State().deltaTime;
}
float unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float time() {
    return static_cast<float>(State().time);
}
float unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float timeScale() {
    return State().timeScale;
}
void set_timeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    State().timeScale = scale < 0 ? 0 : scale;
}
float fixedDeltaTime() {
    return State().fixedDeltaTime;
}
int64_t frameCount() {
    return State().frameCount;
}

}  // namespace engine::Time
