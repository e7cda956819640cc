// The settle step at the end of a run: it ends the run exactly once, blocks input with the input
// mask and opens the result form (success 0.5 s later, failure 0.02 s later, both in scaled time).
// It also gives the result screens their ways between the scenes: back to the menu through the main
// or the end procedure, and from the main scene to the end scene.
#pragma once

#include "engine/async/Routine.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SettleComponent : public framework::FrameworkComponent {
public:
    static constexpr float kSuccessFormDelaySeconds = 0.5f;
    static constexpr float kFailedFormDelaySeconds = 0.02f;

    SettleComponent() { SetFrameMessages(0); }

    // Every return to the menu: the next run can be settled again.
    void Init() {
        isSettling = false;
        isSuccess = false;
    }
    void SetIsSuccess() { isSuccess = true; }
    // Settles the run once: fires the game-end event, opens the input mask and starts the routine
    // that opens the result form; later requests of the same run are ignored.
    void PlaySettle();
    // Settles the run as lost: the same single settle as PlaySettle, ending on the failure form.
    // Nothing once the run is settled.
    void PlaySettleForceFailed();
    bool IsSettling() const { return isSettling; }
    bool IsSuccess() const { return isSuccess; }
    // The main procedure's return to the menu, when the procedure manager has a main procedure.
    static void ChangeGameToMenuFromMain();
    // The current procedure's change to the end scene (when it is the main procedure), back to the
    // menu (the end procedure) or on into the game (the menu procedure); while another procedure is
    // current, an error naming both, and nothing changes.
    static void ChangeGameToEndFromMain();
    static void ChangeGameToMenuFromEnd();
    static void ChangeGameToMainFromMenu();

private:
    static engine::Routine OpenFormLater(float seconds, int uiFormId);

    bool isSettling = false;
    bool isSuccess = false;
};

}  // namespace frimble
