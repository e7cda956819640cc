/*
 * Fades a cover in on opening and out on request. The fade-out is a coroutine that holds the form
 * weakly and looks it up again before using it after a wait, so a form destroyed meanwhile just
 * ends the task; otherwise its last step closes the form.
 */
#include "game/ui/SceneChangeForm.h"

#include "engine/async/Async.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void SceneChangeForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    cts = engine::CancellationTokenSource();
    // A second, shorter fade over the first: the cover is whole when the scene changes, 0.2 s on.
    FadeIn(0.2f, false);
}

void SceneChangeForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

engine::Task<void> SceneChangeForm::CloseEffectTask() {
    return CloseEffectTaskFor(this);
}

void SceneChangeForm::CloseEffect() {
    CloseEffectTask().Forget();
}

engine::Task<void> SceneChangeForm::CloseEffectTaskFor(engine::WeakRef<SceneChangeForm> self) {
    engine::CanvasGroup* group = self ? self->CachedCanvasGroup() : nullptr;
    if (!group)
        co_return;
    // Ends a fade still running from the opening, which would otherwise go on writing the alpha
    // against the steps below.
    engine::DoKill(*group);
    group->set_alpha(1);
    co_await engine::NextFrame();
    for (int i = 0; i < 10; ++i) {
        co_await engine::Delay(70);
        group = self ? self->CachedCanvasGroup() : nullptr;
        if (!group)
            co_return;
        // From 1 the alpha goes 0.9, 0.8 and so on to about 0, some 0.7 s in all.
        group->set_alpha(group->alpha() - 0.1f);
    }
    co_await engine::NextFrame();
    if (!self)
        co_return;
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::CloseUIForm(*ui, *self);
}

}  // namespace frimble
