/*
 * Connects the two buttons of the pause prompt to the run and the game speed. Opening takes the
 * main procedure from the user data and closing drops it; in between, a pause followed by a resume
 * starts the routine that stops the game.
 */
#include "game/ui/GameExitForm.h"

#include "framework/base/BaseComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/procedure/IMainProcedure.h"
#include "game/ui/FormUserData.h"

namespace frimble {

namespace {

void ResetNormalGameSpeed() {
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->ResetNormalGameSpeed();
}

}  // namespace

void GameExitForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // Reset per opening, or a cover during an earlier opening would make this opening's first
    // resume pause the game.
    coveredSinceOpen_ = false;
    m_ProcedureMain = TakeUserData<IMainProcedure>(
        userData, "ProcedureMain is invalid when open GameExitForm.", "GameExitForm", "the main procedure");
}

void GameExitForm::OnPause() {
    BaseForm::OnPause();
    coveredSinceOpen_ = true;
}

void GameExitForm::OnResume() {
    BaseForm::OnResume();
    // The form manager resumes every form as it joins its group: that is the opening, not a return.
    if (coveredSinceOpen_)
        StartRoutine("PauseGameIE", PauseGameIE());
}

engine::Routine GameExitForm::PauseGameIE() {
    co_yield engine::WaitForSeconds{0.1f};
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->PauseGame();
}

void GameExitForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // The procedure is borrowed, not owned, so the pointer is just cleared.
    m_ProcedureMain = nullptr;
    BaseForm::OnClose(isShutdown, userData);
}

void GameExitForm::OnQuitButtonClick() {
    // Without a valid procedure the quit button still restores the speed and closes the prompt,
    // but does not go to the menu.
    if (m_ProcedureMain)
        m_ProcedureMain->GotoMenu();
    ResetNormalGameSpeed();
    Close(true);
}

void GameExitForm::OnCloseSelfButtonClick() {
    ResetNormalGameSpeed();
    Close();
}

bool GameExitForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnQuitButtonClick")
        OnQuitButtonClick();
    else if (handler == "OnCloseSelfButtonClick")
        OnCloseSelfButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
