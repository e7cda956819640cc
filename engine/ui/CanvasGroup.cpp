/*
 * Answers what the canvas groups around one object add up to by climbing from it towards the top
 * of its hierarchy. The three queries share that climb and differ in their visitor, which decides
 * whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::set_alpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

namespace {

// Calls `visit` for each enabled group from `object` upwards, until one ignores its parents or
// `visit` returns false.
template <class Fn>
void ForEachGroupUp(const GameObject& object, Fn&& visit) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        RectTransform* rect = RectTransform::Of(*o);
        CanvasGroup* group = rect ? rect->canvasGroup() : nullptr;
        if (!group || !group->enabled())
            continue;
        // The visitor runs before this check, so a group that ignores its parents still counts
        // itself.
        if (!visit(*group) || group->ignoreParentGroups)
            return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool result = true;
    // The assigned value is also the return value: the first false ends the climb. With no group
    // met, the answer stays true.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

}  // namespace engine
