// A developer's check of the task loop: while active it logs "FFF" once a second of game time; each
// deactivation ends the loop its activation started.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Behaviour.h"

namespace frimble::test_code {

class CodeTest final : public engine::Behaviour {
public:
    CodeTest() { SetFrameMessages(0); }

    static engine::Task<void> TaskTest(engine::CancellationToken token);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::CancellationTokenSource cts;
};

}  // namespace frimble::test_code
