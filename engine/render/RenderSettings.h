// Per-world look of the 3D scene: fog, ambient light and the sky colours that cameras clearing to
// the sky use.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class World;

class RenderSettings {
public:
    explicit RenderSettings(World&) {}

    bool fog = false;
    Color fogColor{0.44f, 0.84f, 1.0f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 20.0f;
    float fogEndDistance = 120.0f;

    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Color skyTop{0.35f, 0.65f, 1.0f, 1.0f};
    Color skyHorizon{0.85f, 0.93f, 1.0f, 1.0f};
};

}  // namespace engine
