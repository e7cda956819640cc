/*
 * Keeps a list of enabled cameras without owning them, and picks the live one by a linear scan.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"

namespace engine {

uint64_t VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Adding a camera twice leaves one entry, but with a new, higher number that wins ties.
    Remove(camera);
    cameras_.push_back(&camera);
    return ++sequence_;
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(cameras_, &camera);
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationSequence() > best->activationSequence()))
            best = c;
    }
    return best;
}

}  // namespace engine
