/*
 * Ties a logging loop to the component's active time through a cancellation token.
 */
#include "game/services/CodeTest.h"

#include "engine/async/Async.h"
#include "engine/core/Log.h"

namespace frimble::test_code {

void CodeTest::OnEnable() {
    // A fresh source is needed because the one cancelled by OnDisable stays cancelled.
    cts = engine::CancellationTokenSource();
    TaskTest(cts.Token()).Forget();
}

void CodeTest::OnDisable() {
    cts.Cancel();
}

engine::Task<void> CodeTest::TaskTest(engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        engine::Log::Info("FFF");
        co_await engine::Delay(1000, token);
    }
}

}  // namespace frimble::test_code
