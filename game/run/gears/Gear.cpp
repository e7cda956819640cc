/*
 * Keeps a gear's id in step with its contact tag and switches placed models on and off.
 */
#include "game/run/gears/Gear.h"

#include "engine/scene/GameObject.h"

namespace frimble {

void Gear::WriteId(int value) {
    id = value;
    if (EntityOutput* tag = output.Get())
        tag->SetId(value);
}

void ShowOnlyChild(const std::vector<engine::WeakRef<engine::Transform>>& group, size_t first, int shown) {
    // A shown of -1 matches no index.
    for (size_t i = first; i < group.size(); ++i)
        if (engine::Transform* child = group[i].Get())
            child->gameObject().SetActive(static_cast<int>(i) == shown);
}

}  // namespace frimble
