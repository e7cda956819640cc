// The pause prompt of a run: quit to the menu or go on. The run stands still while it shows: when
// it comes back to the top after another form covered it, the game pauses 0.1 s later (the first
// opening does not pause), and either button sets the game speed back to normal.
#pragma once

#include "game/ui/BaseForm.h"

namespace frimble {

class IMainProcedure;

class GameExitForm final : public BaseForm {
public:
    // The main procedure handed as the opening's user data.
    IMainProcedure* m_ProcedureMain = nullptr;

    void OnQuitButtonClick();
    void OnCloseSelfButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    engine::Routine PauseGameIE();

    bool coveredSinceOpen_ = false;
};

}  // namespace frimble
