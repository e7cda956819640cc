/*
 * Ends a run and moves the game between its procedures. A settle goes through one guarded path:
 * the flag is set, the end event fired, the input mask opened, and a delayed routine opens the
 * form that matches the success flag. Init has to clear the flags before another run can settle.
 * The procedure changes are independent of that state.
 */
#include "game/run/SettleComponent.h"

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/event/EventComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/procedure/IEndProcedure.h"
#include "game/shell/procedure/IMainProcedure.h"
#include "game/shell/procedure/IMenuProcedure.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void SettleComponent::PlaySettle() {
    if (isSettling)
        return;
    // Set before the event is fired, so a handler that asks for a settle again is turned away by
    // the check above.
    isSettling = true;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, GameEndEventArgs::Create());
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::InputMaskForm);
    // The form is chosen here and not after the delay, so SetIsSuccess has to come before
    // PlaySettle; a later call no longer changes which form opens.
    if (isSuccess)
        StartRoutine("PlaySuccessUiIE",
                     OpenFormLater(kSuccessFormDelaySeconds, static_cast<int>(UIFormId::GameSuccessForm)));
    else
        StartRoutine("PlayFailedUiIE",
                     OpenFormLater(kFailedFormDelaySeconds, static_cast<int>(UIFormId::GameFailedForm)));
}

void SettleComponent::PlaySettleForceFailed() {
    // Checked here as well as in PlaySettle, since otherwise a run already settled as won would
    // have its success flag cleared while its form is pending.
    if (isSettling)
        return;
    isSuccess = false;
    PlaySettle();
}

// The UI component is looked up after the wait, as it may have gone in the meantime.
engine::Routine SettleComponent::OpenFormLater(float seconds, int uiFormId) {
    co_yield engine::WaitForSeconds{seconds};
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, uiFormId);
}

void SettleComponent::ChangeGameToMenuFromMain() {
    framework::ProcedureComponent* procedures = GameEntry::Procedure.Get();
    framework::ProcedureOwner* fsm = procedures ? procedures->GetProcedureFsm() : nullptr;
    if (!fsm)
        return;
    // Searches all registered states, so unlike the other changes it does not require the main
    // procedure to be current.
    for (const auto& state : fsm->GetAllStates())
        if (auto* main = dynamic_cast<IMainProcedure*>(state.get())) {
            main->GotoMenu();
            return;
        }
}

namespace {

// The current procedure as `T`, or null (reported as an error naming `caller`) when it is not one.
template <class T>
T* CurrentProcedureAs(const char* caller, const char* wanted) {
    // Casting a null pointer gives null, so having no procedure at all ends in the same error as
    // having the wrong one, reported as 'none'.
    framework::ProcedureComponent* procedures = GameEntry::Procedure.Get();
    framework::ProcedureBase* current = procedures ? procedures->CurrentProcedure() : nullptr;
    if (auto* procedure = dynamic_cast<T*>(current))
        return procedure;
    framework::Log::Error("{0} needs the {1} procedure to be current; it is '{2}'.", caller, wanted,
                          current ? framework::TypeName(typeid(*current)) : std::string("none"));
    return nullptr;
}

}  // namespace

void SettleComponent::ChangeGameToEndFromMain() {
    if (auto* main = CurrentProcedureAs<IMainProcedure>("ChangeGameToEndFromMain", "main"))
        main->GotoEnd();
}

void SettleComponent::ChangeGameToMenuFromEnd() {
    if (auto* end = CurrentProcedureAs<IEndProcedure>("ChangeGameToMenuFromEnd", "end"))
        end->GotoMenu();
}

void SettleComponent::ChangeGameToMainFromMenu() {
    if (auto* menu = CurrentProcedureAs<IMenuProcedure>("ChangeGameToMainFromMenu", "menu"))
        menu->StartGame();
}

}  // namespace frimble
