/*
 * Keeps one process-wide table of layer names; a mutex guards each lookup and change.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <mutex>

namespace engine::Layers {

namespace {
std::array<std::string, kCount>& Names() {
    // Filled on first use; ids not listed, such as 3, keep an empty name.
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Hide";
        n[9] = "Targetable Object";
        n[10] = "Display Object";
        n[11] = "Control Object";
        n[12] = "Click";
        n[13] = "Plane";
        n[14] = "Ragdoll";
        n[15] = "Trigger";
        return n;
    }();
    return names;
}
std::mutex& NamesMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

int NameToLayer(std::string_view name) {
    std::lock_guard lock(NamesMutex());
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    const auto& names = Names();
    // If two layers share a name, the lowest id wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerToName(int layer) {
    std::lock_guard lock(NamesMutex());
    if (layer < 0 || layer >= kCount)
        return {};
    // Returned as a copy, which stays valid when another thread renames the layer.
    return Names()[static_cast<size_t>(layer)];
}

bool Define(int layer, std::string_view name) {
    std::lock_guard lock(NamesMutex());
    if (layer < 0 || layer >= kCount)
        return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

}  // namespace engine::Layers
