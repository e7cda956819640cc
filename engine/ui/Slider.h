// A slider: a value between minValue and maxValue, shown by stretching the fill rect's anchors
// (and placing the handle's), set by pressing or dragging along it when interactable.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Declares a control whose stored value, limits and rounding are private, so that changes pass
// through setters that clamp again and update the visuals. The fill and handle are optional, and
// the value works without them.
class RectTransform;

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // A plain field: assigning it does not move the parts, which take the new direction at the
    // next visual update.
    Direction direction = Direction::LeftToRight;
    // Invoked with the stored value, after clamping and rounding, and only when it differs from
    // the previous one.
    UiEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void set_minValue(float v);
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool on);

    float value() const { return value_; }
    void set_value(float v);
    // Clamps and moves the parts like set_value, but leaves the listeners out.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void set_normalizedValue(float t);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void set_fillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void set_handleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    // Written only by Set, from the result of ClampValue.
    float value_ = 0.0f;
    // Weak, so a destroyed rect reads as null and is skipped.
    WeakRef<RectTransform> fillRect_;
    WeakRef<RectTransform> handleRect_;
};

}  // namespace engine
