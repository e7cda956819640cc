/*
 * Collects the enabled world texts and copies them into each frame that draws the scene. A
 * WorldText adds itself to the world's WorldTextRenderer when enabled and removes itself when
 * disabled, which matters because the renderer keeps plain pointers. Emit runs from a render hook
 * that lives as long as the renderer.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/render/RenderFrameBuilder.h"

namespace engine {

void WorldText::OnEnable() {
    world().Service<WorldTextRenderer>().Add(*this);
}

void WorldText::OnDisable() {
    // Uses FindService, as the renderer may already be gone when the text is disabled.
    if (WorldTextRenderer* renderer = world().FindService<WorldTextRenderer>())
        renderer->Remove(*this);
}

WorldTextRenderer::WorldTextRenderer(World& world) : world_(world) {
    world.Service<RenderFrameBuilder>();
    hook_ = world.AddHook(
        FramePhase::Render, [this] { Emit(); }, RenderOrder::Scene + 1);
}

WorldTextRenderer::~WorldTextRenderer() {
    world_.RemoveHook(hook_);
}

void WorldTextRenderer::Add(WorldText& text) {
    // Adding twice must not draw the text twice.
    if (std::find(texts_.begin(), texts_.end(), &text) == texts_.end())
        texts_.push_back(&text);
}

void WorldTextRenderer::Remove(WorldText& text) {
    std::erase(texts_, &text);
}

void WorldTextRenderer::Emit() {
    // World texts are part of the 3D scene: a frame that gathers no scene gathers none.
    RenderFrameBuilder& builder = world_.Service<RenderFrameBuilder>();
    if (!builder.sceneEnabled())
        return;
    RenderFrame& frame = builder.frame();
    for (const WorldText* t : texts_) {
        Color color = t->color;
        color.a *= t->alpha();
        // Colour alpha 0.5 times alpha() 0.5 gives 0.25; a text faded to 0 takes no item.
        if (t->text.empty() || color.a <= 0.0f)
            continue;
        WorldTextItem& item = frame.worldTexts.emplace_back();
        item.text = t->text;
        item.world = t->transform().localToWorldMatrix();
        item.size = t->size;
        item.color = color;
        item.billboard = t->billboard;
        item.layer = t->gameObject().layer();
    }
}

}  // namespace engine
