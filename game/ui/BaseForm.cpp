/*
 * Carries a form from set-up to closing. OnInit finds or adds the components the other methods
 * reach through weak references, OnOpen fades in and subscribes, and OnClose unsubscribes. Close
 * either closes the form directly or runs CloseCo, which fades first; both end in
 * UIExtension::CloseUIForm. Fades are tweens on the canvas group's alpha, so opening, resuming and
 * closing must stop each other's tweens.
 */
#include "game/ui/BaseForm.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

namespace {
// Reuses a component authored in the asset, which keeps its values, such as the canvas's sorting
// order.
template <class T>
T& FindOrAdd(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>())
        return *found;
    return object.AddComponent<T>();
}

float AlphaOf(const engine::CanvasGroup& group) {
    return group.alpha();
}
void SetAlpha(engine::CanvasGroup& group, float alpha) {
    group.set_alpha(alpha);
}
}  // namespace

int BaseForm::Depth() const {
    engine::Canvas* canvas = m_CachedCanvas.Get();
    return canvas ? canvas->sortingOrder : 0;
}

void BaseForm::OnInit(const framework::ObjectRef& userData) {
    UIFormLogic::OnInit(userData);
    engine::GameObject& root = gameObject();
    engine::Canvas& canvas = FindOrAdd<engine::Canvas>(root);
    canvas.overrideSorting = true;
    // Kept because OnDepthChanged overwrites the canvas's order and needs the authored value each
    // time.
    originalDepth_ = canvas.sortingOrder;
    m_CachedCanvas = &canvas;
    m_CanvasGroup = &FindOrAdd<engine::CanvasGroup>(root);
    engine::RectTransform& rect = FindOrAdd<engine::RectTransform>(root);
    // Anchors at opposite corners with no offset and no extra size make the form follow its
    // parent's size.
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({1, 1});
    rect.set_anchoredPosition({0, 0});
    rect.set_sizeDelta({0, 0});
    root.transform().set_localPosition({0, 0, 0});
    FindOrAdd<engine::GraphicRaycaster>(root);
    // Done once, at set-up: the translation replaces the key in the text, so a second pass would
    // look up the translation as if it were a key.
    LocalizeTexts();
}

void BaseForm::LocalizeTexts() {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    if (!localization)
        return;
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true))
        if (!text->text.empty())
            text->text = localization->GetString(text->text);
}

void BaseForm::FadeIn(float seconds, bool killFirst) {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group)
        return;
    group->set_alpha(0);
    // A fade-out still running would otherwise pull the alpha down against the new fade-in.
    if (killFirst)
        engine::DoKill(*group);
    engine::DoFloat(*group, &AlphaOf, &SetAlpha, 1.0f, seconds);
}

// Stops nothing first, so a fade already running on the group goes on beside this one.
void BaseForm::FadeGroup(engine::CanvasGroup& group, float alpha, float seconds) {
    engine::DoFloat(group, &AlphaOf, &SetAlpha, alpha, seconds);
}

void BaseForm::OpenInsteadOfThis(UIFormId next) {
    framework::UIComponent* ui = GameEntry::UI.Get();
    if (!ui)
        return;
    // The result is not looked at: this form closes even when the next one did not open.
    UIExtension::OpenUIForm(*ui, next);
    UIExtension::CloseUIForm(*ui, *this);
}

void BaseForm::OnOpen(const framework::ObjectRef& userData) {
    UIFormLogic::OnOpen(userData);
    FadeIn(FadeTime);
    SubscribeEvent();
}

// Only the fade is repeated; the subscriptions made in OnOpen last until OnClose.
void BaseForm::OnResume() {
    UIFormLogic::OnResume();
    FadeIn(FadeTime);
}

void BaseForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    UnsubscribeEvent();
    UIFormLogic::OnClose(isShutdown, userData);
}

void BaseForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop changes the form's own canvas, since every canvas's offset is measured
    // from this value.
    const int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    gameObject().GetComponentsInChildren<engine::Canvas>(true).swap(m_CachedCanvasContainer);
    // With group depth 2, place 3 and an authored order of 5 this gives 2000 + 30 + 5 = 2035. A
    // nested canvas authored at 7 lies 2 above the form's and becomes 2037.
    const int formDepth = uiGroupDepth * 1000 + depthInUIGroup * DepthFactor + originalDepth_;
    for (engine::Canvas* canvas : m_CachedCanvasContainer)
        canvas->sortingOrder = formDepth + (canvas->sortingOrder - oldDepth);
    // Leaves no raw canvas pointers behind that could outlive their objects.
    m_CachedCanvasContainer.clear();
}

void BaseForm::Close(bool ignoreFade) {
    // Also ends a CloseCo already waiting, so a repeated Close starts the fade and its wait again
    // instead of closing twice.
    StopAllRoutines();
    if (ignoreFade) {
        if (framework::UIComponent* ui = GameEntry::UI.Get())
            UIExtension::CloseUIForm(*ui, *this);
        return;
    }
    if (!m_IsEnd)
        StartRoutine(CloseCo(FadeTime));
}

engine::Routine BaseForm::CloseCo(float duration) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        engine::DoKill(*group);
        engine::DoFloat(*group, &AlphaOf, &SetAlpha, 0.0f, duration);
    }
    // The tween runs on its own, so the routine waits just as long. Until then the form stays open
    // and subscribed.
    co_yield engine::WaitForSeconds{duration};
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::CloseUIForm(*ui, *this);
}

void BaseForm::PlayUISound(int uiSoundId) {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayUISound(*sound, uiSoundId);
}

// Sets a flag and keeps no count, so one CloseCanvasInputMask undoes any number of these calls.
void BaseForm::OpenCanvasInputMask() {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->interactable = false;
}

void BaseForm::CloseCanvasInputMask() {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->interactable = true;
}

}  // namespace frimble
