// A count of 3, 2, 1 and 0, one second apart, that stays on 0 until the run ends: the run's end
// closes the form at once, and closing it stops the count.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "framework/event/EventArgs.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
}

namespace frimble {

class CountdownForm final : public BaseForm {
public:
    engine::WeakRef<engine::Text> countdownText;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    static engine::Task<void> Countdown(engine::WeakRef<CountdownForm> self, engine::CancellationToken token);
    void OnGameEnd(const framework::ObjectRef& sender, const framework::EventArgs& e);

    engine::CancellationTokenSource cts;
    bool subscribed_ = false;
};

}  // namespace frimble
