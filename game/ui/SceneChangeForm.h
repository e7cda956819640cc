// The cover that hides the screen while the procedures change scene: it fades in as it opens, so
// that it is fully up when the change is made 0.2 s later, and is faded out in ten steps by the
// procedure of the next scene.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/ui/BaseForm.h"

namespace frimble {

class SceneChangeForm final : public BaseForm {
public:
    // Full alpha, then ten steps of -0.1 every 0.07 s of game time, then the form closes at once.
    engine::Task<void> CloseEffectTask();
    void CloseEffect();

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    static engine::Task<void> CloseEffectTaskFor(engine::WeakRef<SceneChangeForm> self);

    engine::CancellationTokenSource cts;
};

}  // namespace frimble
