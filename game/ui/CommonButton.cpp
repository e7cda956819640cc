/*
 * Turns pointer events into changes of a canvas group's alpha and into clicks. Entering and
 * leaving fade the alpha over FadeTime, while pressing and releasing set it in one step. The press
 * or the release, as clickInvokeState says, leads to Click, which plays the sound, fires m_OnClick
 * and then asks the parent form for the named handler.
 */
#include "game/ui/CommonButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Log.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/ui/BaseForm.h"

namespace frimble {

void CommonButton::Awake() {
    // A group already on the object is reused, and one is added otherwise, so the alpha code has a
    // group to work on after Awake.
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    canvasGroup_ = group ? group : &gameObject().AddComponent<engine::CanvasGroup>();
}

void CommonButton::OnEnable() {
    SetAlpha(1);
}

void CommonButton::OnDisable() {
    SetAlpha(1);
}

void CommonButton::set_RaycastBlock(bool value) {
    if (engine::CanvasGroup* group = canvasGroup_.Get(); group && group->blocksRaycasts != value)
        group->blocksRaycasts = value;
}

bool CommonButton::IsInteractable() const {
    // The walk starts at the button itself and goes up to the root. A disabled group does not
    // count, and one enabled group with its flag off is enough to refuse.
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>();
            group && group->enabled() && !group->interactable)
            return false;
    return true;
}

void CommonButton::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup_.Get())
        group->set_alpha(alpha);
}

void CommonButton::Fade(float alpha) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group)
        return;
    // A running fade is stopped first, or two tweens would write the same alpha. Leaving at 0.85
    // during the hover fade then heads from there back to 1.
    engine::DoKill(*group);
    engine::DoFloat(
        *group, [](const engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, float a) { g.set_alpha(a); }, alpha, FadeTime);
}

void CommonButton::OnPointerEnter(engine::PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable())
        return;
    Fade(OnHoverAlpha);
    m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(engine::PointerEventData& eventData) {
    // Interactability is not asked here, so a button locked under the pointer still returns to
    // full alpha.
    if (eventData.button != 0)
        return;
    Fade(1);
}

void CommonButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.button != 0)
        return;
    // The button may have been locked since the pointer came over it: full alpha is restored so
    // that it does not stay dimmed.
    if (!IsInteractable()) {
        SetAlpha(1);
        return;
    }
    SetAlpha(OnClickAlpha);
    if (clickInvokeState == ClickInvokeState::OnPointerDown)
        Click();
}

void CommonButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.button != 0)
        return;
    if (!IsInteractable()) {
        SetAlpha(1);
        return;
    }
    SetAlpha(OnHoverAlpha);
    if (clickInvokeState == ClickInvokeState::OnPointerUp)
        Click();
}

void CommonButton::Click() {
    // A listener of m_OnClick may destroy this button. The weak reference is tested after the
    // call, before another member is read.
    engine::WeakRef<CommonButton> self(this);
    if (clickSound > 0)
        if (framework::SoundComponent* sound = GameEntry::Sound.Get())
            SoundExtension::PlayUISound(*sound, clickSound);
    m_OnClick.Invoke();
    if (!self || onClick.empty())
        return;
    BaseForm* form = gameObject().GetComponentInParent<BaseForm>(true);
    if (!form || !form->OnButtonClick(onClick))
        framework::Log::Warning("Button '{0}' has no handler '{1}'.", gameObject().name(), onClick);
}

}  // namespace frimble
