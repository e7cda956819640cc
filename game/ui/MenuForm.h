// The framework's sample menu: start, settings, about and quit. Quitting asks for a confirmation
// dialog whose confirm shuts the framework down to leave the application.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/shell/ui/DialogParams.h"
#include "game/ui/BaseForm.h"

namespace frimble {

class IMenuProcedure;

class MenuForm final : public BaseForm {
public:
    engine::WeakRef<engine::GameObject> m_QuitButton;
    // The menu procedure handed as the opening's user data.
    IMenuProcedure* m_ProcedureMenu = nullptr;

    void OnStartButtonClick();
    void OnSettingButtonClick() {}
    void OnAboutButtonClick() {}
    void OnQuitButtonClick();
    bool OnButtonClick(std::string_view handler) override;

    // The dialog request the quit button makes.
    static DialogParams QuitDialog();

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
};

}  // namespace frimble
