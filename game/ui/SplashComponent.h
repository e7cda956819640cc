// The splash panel shown from the first frame: it fades in, fills its progress bar while the game
// starts, and stays at a random mark between 80 % and 95 % until the menu asks it to hide; then it
// fills to the end, fades out and destroys itself. It lives in the persistent scene, beside the
// framework scene, which the executable has already read by the time the panel shows: the bar
// climbs as over a load that is complete.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace engine

namespace frimble {

class SplashComponent final : public engine::Behaviour {
public:
    SplashComponent() { SetFrameMessages(0); }

    // The splash component while its object lives.
    static SplashComponent* Instance() { return instance_.Get(); }

    engine::WeakRef<engine::Transform> splash;
    engine::WeakRef<engine::Image> sliderImage;

    // Starts the hide sequence while the panel exists.
    void Hide();
    float Target() const { return target_; }
    engine::CanvasGroup* Group() const { return cg.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<void> Show(engine::WeakRef<SplashComponent> self, engine::CancellationToken token);
    static engine::Task<void> HideTask(engine::WeakRef<SplashComponent> self,
                                       engine::CancellationToken token);

    static inline engine::WeakRef<SplashComponent> instance_;
    engine::WeakRef<engine::CanvasGroup> cg;
    engine::CancellationTokenSource ctsShow;
    engine::CancellationTokenSource ctsHide;
    float target_ = 0;
    bool hiding_ = false;
};

}  // namespace frimble
