/*
 * Runs the splash panel from fade-in to removal with two coroutines. Awake starts Show, which
 * fades the panel in and moves the bar to a random point short of full. Hide starts HideTask,
 * which stops Show, fills the rest of the bar, fades the panel out and destroys the object. Both
 * work on the same bar and canvas group, so each has its own cancellation source and checks its
 * weak reference to the component around the waits.
 */
#include "game/ui/SplashComponent.h"

#include <algorithm>

#include "engine/async/Async.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "framework/base/FrameworkRegistry.h"
#include "game/shell/SpriteAtlasComponent.h"

namespace frimble {

namespace {
// Per frame, the most the bar moves while it follows the load.
constexpr float kFillStep = 0.02f;
}  // namespace

void SplashComponent::Awake() {
    instance_ = this;
    // The panel's pictures come from the interface atlas: it is asked for now, so that they are
    // there within the first frames of the fade-in rather than at the first menu.
    if (auto* atlases = framework::FrameworkRegistry::GetComponent<SpriteAtlasComponent>())
        atlases->PreloadDefaultSpriteAtlas();
    // Looked up before Show is started, because Show sets the starting alpha through it.
    if (engine::Transform* panel = splash.Get())
        cg = panel->gameObject().GetComponent<engine::CanvasGroup>();
    Show(this, ctsShow.Token()).Forget();
}

// Cancels the waits of both coroutines. The instance is cleared only if it is still this one, so a
// newer component keeps its registration.
void SplashComponent::OnDestroy() {
    ctsShow.Cancel();
    ctsHide.Cancel();
    if (instance_.Get() == this)
        instance_.Reset();
}

void SplashComponent::Hide() {
    if (!splash || hiding_)
        return;
    // Set before the task starts, so that further calls return early and two fade-outs never run
    // on the same panel.
    hiding_ = true;
    HideTask(this, ctsHide.Token()).Forget();
}

engine::Task<void> SplashComponent::Show(engine::WeakRef<SplashComponent> self,
                                         engine::CancellationToken token) {
    if (!self || !self->splash || !self->sliderImage)
        co_return;
    if (engine::CanvasGroup* group = self->cg.Get())
        group->set_alpha(0);
    self->sliderImage->set_fillAmount(0);
    self->splash->gameObject().SetActive(true);
    // Ten steps of 0.1 take the alpha from 0 to 1. The component may be destroyed during a wait,
    // hence the check after each one.
    for (int i = 0; i < 10; ++i) {
        co_await engine::Delay(20, token);
        if (!self)
            co_return;
        if (engine::CanvasGroup* group = self->cg.Get())
            group->set_alpha(group->alpha() + 0.1f);
    }
    co_await engine::Delay(20, token);
    // The framework scene is read before the first frame; its load is complete.
    const float progress = 1.0f;
    co_await engine::Delay(20, token);
    if (!self)
        co_return;
    const float t = engine::Random::Range(0.8f, 0.95f);
    self->target_ = t;
    // The margin of 0.01 ends the loop without needing an exact match. With t at 0.9 and steps of
    // 0.02, the bar gets there in about 45 frames.
    while (self && self->sliderImage && self->sliderImage->fillAmount() < t - 0.01f) {
        engine::Image& bar = *self->sliderImage;
        // With progress at 1 the goal is t itself, since 0.9 * t stays below 1; the clamp then
        // limits the move per frame.
        const float goal = progress < 0.9f * t ? progress * t : t;
        bar.set_fillAmount(bar.fillAmount() + std::clamp(goal - bar.fillAmount(), -kFillStep, kFillStep));
        co_await engine::NextFrame(token);
    }
}

engine::Task<void> SplashComponent::HideTask(engine::WeakRef<SplashComponent> self,
                                             engine::CancellationToken token) {
    // Show has to stop first, or both coroutines would move the bar and the alpha at once.
    self->ctsShow.Cancel();
    // Continues from wherever Show left the bar: from 0.9 it takes about five steps.
    while (self && self->sliderImage && self->sliderImage->fillAmount() < 0.99f) {
        self->sliderImage->set_fillAmount(self->sliderImage->fillAmount() + kFillStep);
        co_await engine::Delay(10, token);
    }
    if (!self)
        co_return;
    // The loop may end anywhere from 0.99 on, so the bar is set to exactly full for the pause that
    // follows.
    if (self->sliderImage)
        self->sliderImage->set_fillAmount(1);
    co_await engine::Delay(200, token);
    for (int i = 0; i < 10; ++i) {
        if (!self)
            co_return;
        if (engine::CanvasGroup* group = self->cg.Get())
            group->set_alpha(group->alpha() - 0.1f);
        co_await engine::Delay(20, token);
    }
    if (!self)
        co_return;
    self->ctsHide.Cancel();
    // Destroys the component's own object as the last step, since `self` must not be used after
    // it.
    self->world().Destroy(self->gameObject());
}

}  // namespace frimble
