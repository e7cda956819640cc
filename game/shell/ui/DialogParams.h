// What a confirmation dialog request carries: its button layout, texts, and the action of each
// button, which receives UserData.
#pragma once

#include <functional>
#include <string>

namespace frimble {

struct DialogParams {
    using Action = std::function<void(const std::string& userData)>;

    int Mode = 0;  // 1-based button layout; 2 is confirm and cancel
    std::string Title;
    std::string Message;
    bool PauseGame = false;
    std::string ConfirmText;
    Action OnClickConfirm;
    std::string CancelText;
    Action OnClickCancel;
    std::string OtherText;
    Action OnClickOther;
    std::string UserData;
};

}  // namespace frimble
