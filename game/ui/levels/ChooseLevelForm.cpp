/*
 * Each opening has the scroller controller rebuild its pages and writes the star total anew, so
 * both show the progress of that moment; the back button closes the form through the UI component.
 */
#include "game/ui/levels/ChooseLevelForm.h"

#include "engine/ui/Text.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/StarTotalText.h"
#include "game/ui/levels/LevelScrollerController.h"

namespace frimble {

void ChooseLevelForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    if (LevelScrollerController* controller = levelScrollerController.Get())
        controller->UpdateData();
    if (engine::Text* text = starText.Get())
        text->text = StarTotalText();
}

void ChooseLevelForm::OnBackButtonClick() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::CloseUIForm(*ui, *this);
}

bool ChooseLevelForm::OnButtonClick(std::string_view handler) {
    // Other handler names are left alone, and false tells the caller so.
    if (handler != "OnBackButtonClick")
        return false;
    OnBackButtonClick();
    return true;
}

}  // namespace frimble
