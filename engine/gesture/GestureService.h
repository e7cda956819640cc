// Feeds the registered gestures of a world with touch 0, right after input is sampled at the
// start of each frame, so that their callbacks have run before any Update reads their results.
#pragma once

#include <vector>

#include "engine/gesture/GestureRecognizer.h"

namespace engine {

class World;

class GestureService {
public:
    explicit GestureService(World& world);
    ~GestureService();
    GestureService(const GestureService&) = delete;
    GestureService& operator=(const GestureService&) = delete;

    // The owner keeps the gesture; a destroyed one drops out by itself.
    void AddGesture(GestureRecognizer& gesture);
    void RemoveGesture(GestureRecognizer& gesture);
    size_t gestureCount() const { return gestures_.size(); }

    // The touch of this frame as gestures see it.
    static TouchSample Sample(World& world);

private:
    void Run();

    World& world_;
    int hook_ = 0;
    std::vector<WeakRef<GestureRecognizer>> gestures_;
};

}  // namespace engine
