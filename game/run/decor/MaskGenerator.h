// Reveals the renderer on its own object through the two-slot material's mask: Init hides it and
// sets the mask's range and direction, Generate shows it over the next 20 frames. The scene calls
// both; nothing in the game's code does.
#pragma once

#include "engine/async/Task.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class MaskGenerator final : public engine::Behaviour {
public:
    static constexpr int kRevealFrames = 20;

    MaskGenerator() { SetFrameMessages(0); }

    void Init();
    // "_MaskInput" reaches 1 on the 20th frame after the call.
    void Generate();

    float min = 0;
    float max = 1;
    float direction = 0;

private:
    engine::Task<void> GenerateAsync();
    // The renderer's own material; null (and logged) without a renderer or material.
    engine::MaterialPtr OwnMaterial();
};

}  // namespace frimble
