#include "game/run/scene/ChangeDirectionWithPos.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace frimble {

namespace {

// Active up to `root`, read from the objects' own flags: this also holds while `root` is still
// being switched on (Awake runs before the flags of its subtree settle).
bool ActiveUpTo(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = &object; o && o != &root;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (!o->activeSelf())
            return false;
    return true;
}

}  // namespace

void ChangeDirectionWithPos::RefreshDirection() {
    const bool right = transform().position().x >= 0;
    if (auto* model = modelTrans.Get())
        model->set_localScale({right ? 1.0f : -1.0f, 1, 1});
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        if (ActiveUpTo(renderer->gameObject(), gameObject()))
            renderer->sortingOrder = right ? 0 : 1;
}

}  // namespace frimble
