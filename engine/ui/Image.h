// An image: a sprite (or a plain colour without one) stretched over its rect, whole or filled
// part way (a bar along x or y, or a clock hand sweep) by fillAmount.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    SpritePtr sprite;  // may be null: a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial only
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // Sizes the rect to the sprite's pixels (one pixel per canvas unit) and collapses the anchors
    // to anchorMin so the size holds whatever the parent's size.
    void SetNativeSize();

    void PopulateDraw(UiDrawContext& context) const override;

private:
    Rect DrawRect(const Rect& rect) const;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
