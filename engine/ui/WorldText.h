// A text standing in the 3D world (coin tags, popups): drawn by the backend centred on the
// object's position, facing the camera, `size` world units per em.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class World;

class WorldText final : public Behaviour {
public:
    WorldText() { SetFrameMessages(0); }

    std::string text;  // may carry <sprite=N> tags
    Color color = Color::White();
    float size = 1.0f;
    bool billboard = true;

    // Multiplies the colour's alpha; what fades tween.
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
};

// Puts every enabled world text into the frame at RenderOrder::Scene + 1, in the order they were
// enabled.
class WorldTextRenderer {
public:
    explicit WorldTextRenderer(World& world);
    ~WorldTextRenderer();
    WorldTextRenderer(const WorldTextRenderer&) = delete;
    WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;

    void Add(WorldText& text);
    void Remove(WorldText& text);
    int count() const { return static_cast<int>(texts_.size()); }

private:
    void Emit();
    World& world_;
    int hook_ = 0;
    std::vector<WorldText*> texts_;
};

}  // namespace engine
