/*
 * Drives one bar through its slide, hold and fade while keeping it over its owner. Init binds the
 * owner, places the bar and starts the routine; the routine changes the slider and the alpha, and
 * Refresh reads that alpha to tell its caller when the bar is finished. Reset clears the binding
 * so the bar can serve another entity.
 */
#include "game/run/combat/HPBarItem.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "framework/core/Log.h"
#include "game/shell/entity/Entity.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void HPBarItem::Awake() {
    m_CachedTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!m_CachedTransform) {
        framework::Log::Error("RectTransform is invalid.");
        return;
    }
    m_CachedCanvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!m_CachedCanvasGroup)
        framework::Log::Error("CanvasGroup is invalid.");
}

float HPBarItem::Value() const {
    const engine::Slider* slider = m_HPBar.Get();
    return slider ? slider->value() : 0.0f;
}

float HPBarItem::Alpha() const {
    const engine::CanvasGroup* group = m_CachedCanvasGroup.Get();
    return group ? group->alpha() : 0.0f;
}

void HPBarItem::Init(Entity* owner, engine::Canvas* canvas, float fromHPRatio, float toHPRatio) {
    if (!owner) {
        framework::Log::Error("Owner is invalid.");
        return;
    }
    m_ParentCanvas = canvas;
    gameObject().SetActive(true);
    // The old routine has to stop before alpha returns to 1, or a fade still running could lower
    // it again.
    StopAllRoutines();
    if (engine::CanvasGroup* group = m_CachedCanvasGroup.Get())
        group->set_alpha(1.0f);
    // The id is compared as well as the pointer, so the same entity object shown under a new id
    // counts as a new owner and starts from fromHPRatio.
    if (owner != m_Owner.Get() || owner->Id() != m_OwnerId) {
        if (engine::Slider* slider = m_HPBar.Get())
            slider->set_value(fromHPRatio);
        m_Owner = owner;
        m_OwnerId = owner->Id();
    }
    // Places the bar at once instead of leaving it at its last position until the next update.
    Refresh();
    // The three phases add up to about 0.3 + 0.4 + 0.3 = 1 second, and another Init starts them
    // over.
    StartRoutine(HPBarCo(toHPRatio, AnimationSeconds, KeepSeconds, FadeOutSeconds));
}

bool HPBarItem::Refresh() {
    // A missing canvas group also reads as alpha 0, so such a bar is reported as finished.
    if (Alpha() <= 0.0f)
        return false;
    const Entity* owner = m_Owner.Get();
    engine::RectTransform* rect = m_CachedTransform.Get();
    const engine::Canvas* canvas = m_ParentCanvas.Get();
    // Returning true keeps the bar alive where it stands, so it can finish fading after its owner
    // has gone.
    if (!owner || !owner->Available() || owner->Id() != m_OwnerId || !rect || !canvas)
        return true;
    const auto* canvasRect = canvas->gameObject().GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::main(gameObject().world());
    if (!canvasRect || !camera)
        return true;
    const engine::Vector3 world = owner->CachedTransform().position() + engine::Vector3::Forward();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    engine::Vector2 local;
    // The point is local to the canvas rectangle, which fits localPosition because HPBarComponent
    // clones bars directly under the canvas object.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screen,
                                                                         canvas->worldCamera(), local))
        rect->transform().set_localPosition({local.x, local.y, 0});
    return true;
}

void HPBarItem::Reset() {
    StopAllRoutines();
    if (engine::CanvasGroup* group = m_CachedCanvasGroup.Get())
        group->set_alpha(1.0f);
    if (engine::Slider* slider = m_HPBar.Get())
        slider->set_value(1.0f);
    m_Owner.Reset();
    m_OwnerId = 0;
    gameObject().SetActive(false);
}

engine::Routine HPBarItem::HPBarCo(float value, float animationDuration, float keepDuration,
                                   float fadeOutDuration) {
    co_yield UIExtension::SmoothValue(m_HPBar, value, animationDuration);
    co_yield engine::WaitForSeconds{keepDuration};
    co_yield UIExtension::FadeToAlpha(m_CachedCanvasGroup, 0.0f, fadeOutDuration);
}

}  // namespace frimble
