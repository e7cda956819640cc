#include "game/run/scene/ChangeDirectionWithPos.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace frimble {

void ChangeDirectionWithPos::RefreshDirection() {
    const bool right = transform().position().x >= 0;
    if (auto* model = modelTrans.Get())
        model->set_localScale({right ? 1.0f : -1.0f, 1, 1});
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>())
        renderer->sortingOrder = right ? 0 : 1;
}

}  // namespace frimble
