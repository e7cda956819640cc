/*
 * Flips the state on a left click and shows it before listeners hear of it; setting the same state
 * again does nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::set_isOn(bool on) {
    if (isOn_ == on)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    // Brings the new graphic in line without waiting for a state change.
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get())
        g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable())
        return;
    set_isOn(!isOn_);
}

}  // namespace engine
