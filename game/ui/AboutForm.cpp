/*
 * Scrolls the content by adding to its anchored y every update and jumping back to a start
 * position worked out once in OnInit. Opening and closing the form each switch the music through
 * SoundExtension, which fades out the piece before.
 */
#include "game/ui/AboutForm.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"
#include "framework/core/Log.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

namespace {

// The content's local y, as its anchored position holds it (the content is anchored at the centre).
void SetLocalY(engine::RectTransform& rect, float y) {
    rect.set_anchoredPosition({rect.anchoredPosition().x, y});
}

}  // namespace

void AboutForm::OnInit(const framework::ObjectRef& userData) {
    BaseForm::OnInit(userData);
    const engine::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>(true);
    if (!scaler) {
        framework::Log::Warning("Can not find CanvasScaler component.");
        return;
    }
    // Half the canvas height, negated, when the canvas is scaled to the reference width. A
    // reference width of 1080 on a 1080 by 1920 screen gives -960.
    const engine::Vector2 screen = engine::ScreenSize(world());
    m_InitPosition = scaler->referenceResolution.x * -0.5f * screen.y / screen.x;
}

void AboutForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // Every opening starts the scroll afresh, wherever the last one stopped.
    if (engine::RectTransform* content = m_Transform.Get())
        SetLocalY(*content, m_InitPosition);
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayMusic(*sound, 3);
}

void AboutForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    BaseForm::OnClose(isShutdown, userData);
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayMusic(*sound, 1);
}

void AboutForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::RectTransform* content = m_Transform.Get();
    if (!content)
        return;
    const float y = content->anchoredPosition().y + m_ScrollSpeed * elapseSeconds;
    // The start is negative, so subtracting it adds half a screen to the content's height. With a
    // height of 2000 and a start of -960, the content jumps back once y exceeds 2960.
    SetLocalY(*content, y > content->rect().height - m_InitPosition ? m_InitPosition : y);
}

}  // namespace frimble
