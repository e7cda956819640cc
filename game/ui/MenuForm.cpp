/*
 * Forwards the sample menu's buttons to whoever carries out the action: start goes to the
 * procedure received at opening, quit to a dialog whose confirm callback shuts the framework down.
 * The procedure pointer is filled at opening and dropped at closing, and the start handler checks
 * it because an opening without a valid procedure leaves it null.
 */
#include "game/ui/MenuForm.h"

#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/procedure/IMenuProcedure.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/FormUserData.h"

namespace frimble {

void MenuForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    m_ProcedureMenu = TakeUserData<IMenuProcedure>(userData, "ProcedureMenu is invalid when open MenuForm.",
                                                   "MenuForm", "the menu procedure");
    if (!m_ProcedureMenu)
        return;
    // Every platform of this build has a way to quit.
    if (engine::GameObject* quit = m_QuitButton.Get())
        quit->SetActive(true);
}

void MenuForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // Cleared before the base closes the form, so a start click that arrives later finds null and
    // does nothing.
    m_ProcedureMenu = nullptr;
    BaseForm::OnClose(isShutdown, userData);
}

void MenuForm::OnStartButtonClick() {
    if (m_ProcedureMenu)
        m_ProcedureMenu->StartGame();
}

DialogParams MenuForm::QuitDialog() {
    // One shared action, made once.
    static const DialogParams::Action quit = [](const std::string&) {
        // Looked up when the player confirms, not when the dialog is built, so the shared action
        // keeps no component pointer.
        if (framework::BaseComponent* base = GameEntry::Base.Get())
            base->Shutdown(framework::ShutdownType::Quit);
    };
    DialogParams dialog;
    dialog.Mode = 2;
    // Without the localization component the dialog is still returned, with its title and message
    // left at their defaults.
    if (const framework::LocalizationComponent* localization = GameEntry::Localization.Get()) {
        dialog.Title = localization->GetString("AskQuitGame.Title");
        dialog.Message = localization->GetString("AskQuitGame.Message");
    }
    dialog.OnClickConfirm = quit;
    return dialog;
}

void MenuForm::OnQuitButtonClick() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenDialog(*ui, QuitDialog());
}

bool MenuForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnStartButtonClick")
        OnStartButtonClick();
    else if (handler == "OnSettingButtonClick")
        OnSettingButtonClick();
    else if (handler == "OnAboutButtonClick")
        OnAboutButtonClick();
    else if (handler == "OnQuitButtonClick")
        OnQuitButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
