#include "engine/render/RenderFrameBuilder.h"

#include "engine/loop/World.h"

namespace engine {

RenderFrameBuilder::RenderFrameBuilder(World& world) : world_(world) {
    clearHook_ = world.AddHook(
        FramePhase::Render,
        [this] {
            // The draws stay: the render service rewrites them in place (or empties them when
            // the scene is off), so that a steady scene copies no handles.
            frame_.cameras.clear();
            frame_.worldTexts.clear();
            frame_.ui.clear();
            if (IWindowBackend* w = world_.window()) {
                frame_.width = w->Width();
                frame_.height = w->Height();
            }
        },
        RenderOrder::Clear);
    presentHook_ = world.AddHook(
        FramePhase::Render,
        [this] {
            if (IWindowBackend* w = world_.window(); w && presentEnabled_)
                w->Present(frame_);
        },
        RenderOrder::Present);
}

RenderFrameBuilder::~RenderFrameBuilder() {
    world_.RemoveHook(clearHook_);
    world_.RemoveHook(presentHook_);
}

}  // namespace engine
