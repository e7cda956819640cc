// Base of the controls (Button, Toggle, Slider): tracks whether the pointer is over and pressing
// it and tints its target graphic by state. A control is interactable when its own flag is set and
// no enabled canvas group above it says otherwise.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // The graphic the tint goes to; the graphic on the same object unless set.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void set_targetGraphic(Graphic* graphic);

    // Own flag, enabled and active, and every canvas group above allows it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Re-tints from the current state, with what the canvas groups above allow.
    void ApplyTransition(bool groupsAllow);
    void ApplyTransition();

private:
    friend class CanvasLayoutRecord;
    friend class CanvasSystem;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    WeakRef<Graphic> targetGraphic_;
    bool targetSet_ = false;
};

}  // namespace engine
