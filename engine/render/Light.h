// A directional light: its direction is the forward axis of its object. The first enabled light
// lights the frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Directional };

class Light final : public Behaviour {
public:
    Light() { SetFrameMessages(0); }

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    int registryIndex_ = -1;
};

}  // namespace engine
