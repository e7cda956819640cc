// The settle step at the end of a run: it ends the run exactly once and chooses the result.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SettleComponent : public framework::FrameworkComponent {
public:
    SettleComponent() { SetFrameMessages(0); }

    void Init() {
        isSettling = false;
        isSuccess = false;
    }
    void SetIsSuccess() { isSuccess = true; }
    // Settles the run once: fires the game-end event; later requests of the same run are ignored.
    void PlaySettle();
    bool IsSettling() const { return isSettling; }
    bool IsSuccess() const { return isSuccess; }

private:
    bool isSettling = false;
    bool isSuccess = false;
};

}  // namespace frimble
