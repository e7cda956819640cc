/*
 * Opens the LuckyDrawForm in place of this form when the prize button is clicked; other handlers
 * are refused.
 */
#include "game/ui/luckydraw/ForceLuckyDrawForm.h"

namespace frimble {

void ForceLuckyDrawForm::OnPrizeButtonClick() {
    OpenInsteadOfThis(UIFormId::LuckyDrawForm);
}

bool ForceLuckyDrawForm::OnButtonClick(std::string_view handler) {
    if (handler != "OnPrizeButtonClick")
        return false;
    OnPrizeButtonClick();
    return true;
}

}  // namespace frimble
