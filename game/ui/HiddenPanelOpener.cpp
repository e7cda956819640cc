/*
 * Counts clicks of button 0 on one object and turns the later ones into requests to open its form.
 */
#include "game/ui/HiddenPanelOpener.h"

#include "engine/ui/PointerEventData.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void HiddenPanelOpener::OnOpenButtonClick() {
    ++clickCount;
    // The count is not reset here, so each later tap asks again.
    if (clickCount <= kTapsBeforeOpening)
        return;
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, panel_);
}

void HiddenPanelOpener::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button == 0)
        OnOpenButtonClick();
}

}  // namespace frimble
