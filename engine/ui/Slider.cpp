/*
 * Keeps a clamped value and shows it through the anchors of the fill and the handle. Value changes
 * from code and from the pointer meet in Set, which stores the value, moves the parts and then
 * tells the listeners. Pointer input first becomes a 0 to 1 position along the area the parts move
 * in, then goes through set_normalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

}  // namespace

float Slider::ClampValue(float v) const {
    // The limits are sorted first, so a minimum of 10 with a maximum of 0 still clamps to 0..10.
    v = Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    // An unchanged value ends here, so a listener that sets the same value again does not start a
    // loop.
    if (clamped == value_)
        return;
    value_ = clamped;
    // Done before the event, so listeners find the parts already in place.
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::set_value(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::set_minValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: value 5 in 0..10 sits at 0.5, but once the maximum is 20
    // it sits at 0.25.
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float t) {
    set_value(Mathf::Lerp(minValue_, maxValue_, t));
}

void Slider::set_fillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = Vertical(direction);
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // References into lo and hi: only the slider's axis is changed, and the other axis is
        // written back as it was read.
        float& from = vertical ? lo.y : lo.x;
        float& to = vertical ? hi.y : hi.x;
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        from = Reversed(direction) ? 1.0f - t : 0.0f;
        to = Reversed(direction) ? 1.0f : t;
        fill->set_anchorMin(lo);
        fill->set_anchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Both anchors get the same point on the slider's axis, so the handle moves without
        // stretching.
        float at = Reversed(direction) ? 1.0f - t : t;
        (vertical ? lo.y : lo.x) = at;
        (vertical ? hi.y : hi.x) = at;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // Measure along the area the fill (or handle) moves in.
    RectTransform* area = rectTransform();
    // The part's parent is measured, not the part, because the fill's own rect changes with the
    // value. The fill is preferred when both are set; with neither, the slider's own rect serves.
    RectTransform* part = fillRect_ ? fillRect_.Get() : handleRect_.Get();
    if (part)
        if (GameObject* parent = part->gameObject().parentObject())
            if (RectTransform* r = RectTransform::Of(*parent))
                area = r;
    if (!area)
        return;
    Canvas* canvas = area->canvas();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, eventData.position, canvas ? canvas->eventCamera() : nullptr, local))
        return;
    Rect r = area->rect();
    bool vertical = Vertical(direction);
    float length = vertical ? r.height : r.width;
    // Guards the division below against an area with no extent.
    if (length <= 0)
        return;
    // With r.x = -100, a width of 200 and local.x = -50, t is 50 / 200 = 0.25, which a reversed
    // direction turns into 0.75. A pointer beyond either end holds at that end.
    float t = Mathf::Clamp01(vertical ? (local.y - r.y) / length : (local.x - r.x) / length);
    set_normalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base runs first to record the press and tint; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.button == 0 && IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the value follows the finger at once
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Asked on each drag event, so a slider disabled in mid-drag stops following the pointer.
    if (eventData.button == 0 && IsInteractable())
        UpdateDrag(eventData);
}

}  // namespace engine
