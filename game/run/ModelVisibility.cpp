/*
 * Forwards a renderer's visibility changes to a receiver looked up afresh for each message, and
 * separately switches mesh renderers to blended reflection probes.
 */
#include "game/run/ModelVisibility.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace frimble {

// The cast tests each component for the interface, in component order, so the first match on the
// nearest object wins. Nothing is cached, so moving the model under another parent changes the
// receiver.
IVisible* RendererVisibleCheck::FindReceiver() const {
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* receiver = dynamic_cast<IVisible*>(component.get()))
                return receiver;
    return nullptr;
}

void RendererVisibleCheck::OnBecameVisible() {
    if (IVisible* receiver = FindReceiver())
        receiver->RendererVisible();
}

void RendererVisibleCheck::OnBecameInvisible() {
    if (IVisible* receiver = FindReceiver())
        receiver->RendererInvisible();
}

void AutoOpenReflectionProbe::Awake() {
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
        renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::BlendProbes;
}

}  // namespace frimble
