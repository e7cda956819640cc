#include "game/ui/luckydraw/ForceLuckyDrawForm.h"

#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void ForceLuckyDrawForm::OnPrizeButtonClick() {
    framework::UIComponent* ui = GameEntry::UI.Get();
    if (!ui)
        return;
    UIExtension::OpenUIForm(*ui, UIFormId::LuckyDrawForm);
    UIExtension::CloseUIForm(*ui, *this);
}

bool ForceLuckyDrawForm::OnButtonClick(std::string_view handler) {
    if (handler != "OnPrizeButtonClick")
        return false;
    OnPrizeButtonClick();
    return true;
}

}  // namespace frimble
