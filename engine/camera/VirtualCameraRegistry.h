// The enabled virtual cameras of a world, with the order in which they were enabled; it answers
// which one should be live.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera;
class World;

class VirtualCameraRegistry {
public:
    explicit VirtualCameraRegistry(World&) {}

    // Called from the camera's OnEnable; returns its activation number.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The highest priority wins; among equals the most recently enabled. Null when none is enabled.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

private:
    std::vector<VirtualCamera*> cameras_;  // removed in OnDisable, which every destroy sends first
    uint64_t sequence_ = 0;
};

}  // namespace engine
