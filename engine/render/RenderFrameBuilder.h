// The frame being assembled in the Render phase. Render-phase hooks run in this order:
// Clear (resets the frame but its draws, which Scene rewrites in place), Scene (cameras, meshes,
// world texts), Canvas (UI on top), Present (hands the frame to the window backend).
#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class World;

namespace RenderOrder {
inline constexpr int Clear = -100;
inline constexpr int Scene = 0;
inline constexpr int Canvas = 50;
inline constexpr int Present = 100;
}  // namespace RenderOrder

class RenderFrameBuilder {
public:
    explicit RenderFrameBuilder(World& world);
    ~RenderFrameBuilder();
    RenderFrame& frame() { return frame_; }
    // Present is skipped in headless runs unless a picture was asked for.
    void set_presentEnabled(bool on) { presentEnabled_ = on; }
    bool presentEnabled() const { return presentEnabled_; }
    // Off, the 3D scene is not gathered into the frame at all (no draws, no world texts, no
    // visibility changes): for measuring a frame's game logic apart from its drawing.
    void set_sceneEnabled(bool on) { sceneEnabled_ = on; }
    bool sceneEnabled() const { return sceneEnabled_; }

private:
    World& world_;
    RenderFrame frame_;
    bool presentEnabled_ = true;
    bool sceneEnabled_ = true;
    int clearHook_ = 0;
    int presentHook_ = 0;
};

}  // namespace engine
