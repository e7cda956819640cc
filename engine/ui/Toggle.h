// A toggle: a click on an interactable toggle flips isOn; the check graphic shows while it is on.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The check mark: enabled while the toggle is on.
    Graphic* graphic() const { return graphic_.Get(); }
    void set_graphic(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowState();
    bool isOn_ = true;
    WeakRef<Graphic> graphic_;
};

}  // namespace engine
