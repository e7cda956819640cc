/*
 * Passes one snapshot of touch 0 per frame to the registered gestures, from a hook in the Input
 * phase. The hook's order of 100 puts it behind Input's own hook at -100, so Sample reads the
 * touch of the current frame. The service holds weak references, and Run drops the dead ones
 * before it takes the snapshot.
 */
#include "engine/gesture/GestureService.h"

#include "engine/loop/World.h"

namespace engine {

GestureService::GestureService(World& world) : world_(world) {
    world.Service<Input>();  // made first, so that its sampling hook is in place
    hook_ = world.AddHook(
        FramePhase::Input, [this] { Run(); }, 100);
}

GestureService::~GestureService() {
    world_.RemoveHook(hook_);
}

void GestureService::AddGesture(GestureRecognizer& gesture) {
    // Removing first keeps a gesture registered once, however often it is added; adding it again
    // moves it to the end of the call order.
    RemoveGesture(gesture);
    gestures_.emplace_back(&gesture);
}

void GestureService::RemoveGesture(GestureRecognizer& gesture) {
    std::erase_if(gestures_, [&](const WeakRef<GestureRecognizer>& g) { return g.Get() == &gesture; });
}

TouchSample GestureService::Sample(World& world) {
    TouchSample sample;
    const Input& input = world.Service<Input>();
    sample.touchCount = input.touchCount();
    // With no touch, phase and position keep the defaults of TouchSample, so readers must check
    // touchCount first.
    if (sample.touchCount > 0) {
        sample.phase = input.GetTouch(0).phase;
        sample.position = input.GetTouch(0).position;
    }
    if (IWindowBackend* w = world.window())
        sample.screenSize = {static_cast<float>(w->Width()), static_cast<float>(w->Height())};
    // Real time, so gesture time limits keep running while the time scale is 0.
    sample.seconds = world.time().unscaledTime;
    return sample;
}

void GestureService::Run() {
    std::erase_if(gestures_, [](const WeakRef<GestureRecognizer>& g) { return !g; });
    if (gestures_.empty())
        return;
    const TouchSample sample = Sample(world_);
    // By index: a callback may register another gesture.
    for (size_t i = 0; i < gestures_.size(); ++i)
        if (GestureRecognizer* g = gestures_[i].Get())
            g->Process(sample);
}

}  // namespace engine
