/*
 * Runs the count as a detached coroutine tied to the form by a weak reference and a cancellation
 * token. Each opening starts a count with a fresh token source, and OnClose cancels it. The end of
 * the game asks the UI component to close the form.
 */
#include "game/ui/CountdownForm.h"

#include <string>

#include "engine/async/Async.h"
#include "engine/ui/Text.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void CountdownForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // A cancelled source stays cancelled: reusing the one from the last close would end the new
    // count before it showed 3.
    cts = engine::CancellationTokenSource();
    Countdown(this, cts.Token()).Forget();
    if (framework::EventComponent* events = GameEntry::Event.Get()) {
        events->Subscribe(GameEndEventArgs::EventId(), this, &CountdownForm::OnGameEnd);
        subscribed_ = true;
    }
}

engine::Task<void> CountdownForm::Countdown(engine::WeakRef<CountdownForm> self,
                                            engine::CancellationToken token) {
    for (int n = 3; n >= 0; --n) {
        // Tested on every round because the form can be closed or destroyed during the wait. The
        // weak reference must be checked before self is used.
        if (!self || token.IsCancellationRequested())
            co_return;
        if (engine::Text* text = self->countdownText.Get())
            text->text = std::to_string(n);
        // With 3 shown at the start, 0 appears after about three seconds. The loop ends one second
        // later and leaves the 0 standing.
        co_await engine::Delay(1000, token);
    }
}

void CountdownForm::OnGameEnd(const framework::ObjectRef&, const framework::EventArgs&) {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::CloseUIForm(*ui, *this);
}

void CountdownForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    if (framework::EventComponent* events = GameEntry::Event.Get(); events && subscribed_)
        events->Unsubscribe(GameEndEventArgs::EventId(), this, &CountdownForm::OnGameEnd);
    subscribed_ = false;
    BaseForm::OnClose(isShutdown, userData);
}

}  // namespace frimble
