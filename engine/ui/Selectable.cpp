/*
 * Turns pointer events and setter calls into a tint on the target graphic. The handlers and
 * setters store a flag and then call ApplyTransition, which works the colour out afresh from the
 * stored flags and the canvas groups, so no previous colour has to be undone. Disabled wins over
 * pressed, and pressed over highlighted, both here and in currentSelectionState.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    // A target set before Awake, even a null one, is kept.
    if (!targetSet_)
        if (RectTransform* rect = rectTransform())
            targetGraphic_ = rect->graphic();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back highlighted or pressed when it is enabled
    // again.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic())
        g->set_tint(Color::White());
}

void Selectable::set_interactable(bool on) {
    if (interactable_ == on)
        return;
    interactable_ = on;
    // Only the press is dropped; pointerInside_ stays, so the highlight returns if the control is
    // made interactable with the pointer still over it.
    if (!on)
        pointerDown_ = false;
    ApplyTransition();
}

void Selectable::set_targetGraphic(Graphic* graphic) {
    // Later transitions reach only the new graphic, so the old one must lose its tint now.
    if (Graphic* old = targetGraphic(); old && old != graphic)
        old->set_tint(Color::White());
    targetGraphic_ = graphic;
    targetSet_ = true;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerInside_ && pointerDown_)
        return SelectionState::Pressed;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    ApplyTransition(CanvasGroup::InteractableAt(gameObject()));
}

void Selectable::ApplyTransition(bool groupsAllow) {
    Graphic* g = targetGraphic();
    if (!g)
        return;
    if (transition == Transition::None || !isActiveAndEnabled()) {
        g->set_tint(Color::White());
        return;
    }
    Color c = colors.normalColor;
    if (!interactable_ || !groupsAllow)
        c = colors.disabledColor;
    else if (pointerInside_ && pointerDown_)
        c = colors.pressedColor;
    else if (pointerInside_)
        c = colors.highlightedColor;
    float m = colors.colorMultiplier;
    // Alpha is scaled too: the default disabled alpha of 0.5 with a multiplier of 2 gives 1.
    g->set_tint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable())
        return;
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Interactability is not asked here, so a press ends even if the control was blocked while
    // held.
    if (eventData.button != 0)
        return;
    pointerDown_ = false;
    ApplyTransition();
}

}  // namespace engine
