// The framework's sample dialog: one button layout per mode (mode n shows layout n), a title, a
// message, and confirm, cancel and other buttons whose labels default to the dictionary's
// "Dialog.ConfirmButton", "Dialog.CancelButton" and "Dialog.OtherButton". A button closes the
// dialog and then runs its action with the request's user data. When asked, the game is paused
// for as long as the dialog is open; such a dialog shows and closes without its fades, which would
// wait on the stopped game time. The opening's user data is a DialogParams, which is copied as
// the form opens: it needs to live only until then.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/shell/ui/DialogParams.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
}

namespace frimble {

class DialogForm final : public BaseForm {
public:
    engine::WeakRef<engine::Text> m_TitleText;
    engine::WeakRef<engine::Text> m_MessageText;
    std::vector<engine::WeakRef<engine::GameObject>> m_ModeObjects;
    std::vector<engine::WeakRef<engine::Text>> m_ConfirmTexts;
    std::vector<engine::WeakRef<engine::Text>> m_CancelTexts;
    std::vector<engine::WeakRef<engine::Text>> m_OtherTexts;

    int DialogMode() const { return m_DialogMode; }
    bool PauseGame() const { return m_PauseGame; }
    const std::string& UserData() const { return m_UserData; }

    void OnConfirmButtonClick();
    void OnCancelButtonClick();
    void OnOtherButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnResume() override;

private:
    void ShowWithoutFade();
    void RefreshDialogMode();
    void RefreshPauseGame();
    void RefreshConfirmText(const std::string& confirmText);
    void RefreshCancelText(const std::string& cancelText);
    void RefreshOtherText(const std::string& otherText);
    void Click(DialogParams::Action DialogForm::*action);

    int m_DialogMode = 1;
    bool m_PauseGame = false;
    std::string m_UserData;
    DialogParams::Action m_OnClickConfirm;
    DialogParams::Action m_OnClickCancel;
    DialogParams::Action m_OnClickOther;
};

}  // namespace frimble
