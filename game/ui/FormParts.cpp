/*
 * Helpers for form parts that accept a null transform and then do nothing or return null.
 */
#include "game/ui/FormParts.h"

#include "engine/tween/Tweens.h"

namespace frimble::FormParts {

void PopIn(engine::Transform* button, float seconds) {
    if (!button)
        return;
    // Zeroed before activation, so the button does not appear at its old size before the tween
    // grows it.
    button->set_localScale({0, 0, 0});
    button->gameObject().SetActive(true);
    engine::DoScale(*button, 1.0f, seconds);
}

void SetActive(engine::Transform* part, bool active) {
    if (part && part->gameObject().activeSelf() != active)
        part->gameObject().SetActive(active);
}

engine::Transform* ChildOf(engine::Transform* parent, int index) {
    return parent && index >= 0 && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace frimble::FormParts
