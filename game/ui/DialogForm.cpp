/*
 * Copies the request into fields and labels at opening and returns them to their defaults at
 * closing, so a reopened dialog carries nothing over from the last one. m_PauseGame links the two
 * ends: it pauses the game at opening, resumes it at closing and decides whether fades are
 * skipped. The three buttons share Click, which closes first and runs the chosen action
 * afterwards.
 */
#include "game/ui/DialogForm.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/FormUserData.h"

namespace frimble {

namespace {

// Writes one label into all the given texts. An empty `text` means the dictionary's default;
// without the localization component the label stays empty.
void ShowOn(const std::vector<engine::WeakRef<engine::Text>>& texts, const std::string& text,
            const char* defaultKey) {
    std::string shown = text;
    if (shown.empty())
        if (const framework::LocalizationComponent* localization = GameEntry::Localization.Get())
            shown = localization->GetString(defaultKey);
    for (const engine::WeakRef<engine::Text>& ref : texts)
        if (engine::Text* t = ref.Get())
            t->text = shown;
}

void SetText(const engine::WeakRef<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get())
        t->text = text;
}

}  // namespace

void DialogForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    const DialogParams* params =
        TakeUserData<DialogParams>(userData, "DialogParams is invalid.", "DialogForm", "DialogParams");
    // Without usable parameters the fields keep their defaults: mode 1, no pause and no actions.
    if (!params)
        return;
    m_DialogMode = params->Mode;
    RefreshDialogMode();
    SetText(m_TitleText, params->Title);
    SetText(m_MessageText, params->Message);
    // Must be set before RefreshPauseGame, which reads the field; OnClose reads it again to know
    // whether to resume.
    m_PauseGame = params->PauseGame;
    RefreshPauseGame();
    m_UserData = params->UserData;
    RefreshConfirmText(params->ConfirmText);
    m_OnClickConfirm = params->OnClickConfirm;
    RefreshCancelText(params->CancelText);
    m_OnClickCancel = params->OnClickCancel;
    RefreshOtherText(params->OtherText);
    m_OnClickOther = params->OnClickOther;
}

void DialogForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // Has to come before m_PauseGame is cleared below, or the game would stay paused after the
    // dialog.
    if (m_PauseGame)
        if (framework::BaseComponent* base = GameEntry::Base.Get())
            base->ResumeGame();
    m_DialogMode = 1;
    SetText(m_TitleText, {});
    SetText(m_MessageText, {});
    m_PauseGame = false;
    m_UserData.clear();
    // An empty text puts the default label back and does not blank the button.
    RefreshConfirmText({});
    m_OnClickConfirm = nullptr;
    RefreshCancelText({});
    m_OnClickCancel = nullptr;
    RefreshOtherText({});
    m_OnClickOther = nullptr;
    BaseForm::OnClose(isShutdown, userData);
}

void DialogForm::RefreshDialogMode() {
    // Modes count from 1 and the list from 0. With three layouts, mode 2 turns the second on and
    // the others off; a mode outside 1 to 3 turns all of them off.
    for (size_t i = 1; i <= m_ModeObjects.size(); ++i)
        if (engine::GameObject* mode = m_ModeObjects[i - 1].Get())
            mode->SetActive(static_cast<int>(i) == m_DialogMode);
}

void DialogForm::RefreshPauseGame() {
    if (!m_PauseGame)
        return;
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->PauseGame();
    ShowWithoutFade();
}

void DialogForm::OnResume() {
    // The base call goes first, so that a fade it may start is stopped by ShowWithoutFade.
    BaseForm::OnResume();
    if (m_PauseGame)
        ShowWithoutFade();
}

void DialogForm::ShowWithoutFade() {
    // Fades run on game time, which stands still while the dialog pauses the game.
    if (engine::CanvasGroup* group = CachedCanvasGroup()) {
        // The tween is stopped before the alpha is set; left alive, it could write its own value
        // over the 1.
        engine::DoKill(*group);
        group->set_alpha(1.0f);
    }
}

void DialogForm::RefreshConfirmText(const std::string& confirmText) {
    ShowOn(m_ConfirmTexts, confirmText, "Dialog.ConfirmButton");
}

void DialogForm::RefreshCancelText(const std::string& cancelText) {
    ShowOn(m_CancelTexts, cancelText, "Dialog.CancelButton");
}

void DialogForm::RefreshOtherText(const std::string& otherText) {
    ShowOn(m_OtherTexts, otherText, "Dialog.OtherButton");
}

// `action` points to one of the three action members, so the buttons differ just in which one they
// pass.
void DialogForm::Click(DialogParams::Action DialogForm::*action) {
    // Closing clears the actions and the user data: keep this click's copies first.
    DialogParams::Action run = this->*action;
    const std::string userData = m_UserData;
    // A dialog that paused the game can not fade out on the stopped game time: it closes at once.
    Close(m_PauseGame);
    // A button without an action simply closes the dialog. The call uses the local copies, so the
    // action may open another dialog without losing its own data.
    if (run)
        run(userData);
}

void DialogForm::OnConfirmButtonClick() {
    Click(&DialogForm::m_OnClickConfirm);
}

void DialogForm::OnCancelButtonClick() {
    Click(&DialogForm::m_OnClickCancel);
}

void DialogForm::OnOtherButtonClick() {
    Click(&DialogForm::m_OnClickOther);
}

// Each name matches one button; false for another name lets the caller report it.
bool DialogForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnConfirmButtonClick")
        OnConfirmButtonClick();
    else if (handler == "OnCancelButtonClick")
        OnCancelButtonClick();
    else if (handler == "OnOtherButtonClick")
        OnOtherButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
