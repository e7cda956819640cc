// The screen of a run, from the start tap until the scene change: its opening reports the level's
// start to analytics and counts it; its buttons leave for the menu (which leads straight back into
// the level): restart with an interstitial request, quit without.
#pragma once

#include "engine/async/CancellationToken.h"
#include "game/ui/BaseForm.h"

namespace frimble {

class GameMainForm final : public BaseForm {
public:
    void OnRestartButtonClick();
    void OnQuitButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
