// A graphic: a canvas element that draws into its rect (base of Image and Text) and can be hit
// by a raycast. A bare Graphic draws its rect in its colour.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;
struct ScreenProjector;

// Where a graphic's geometry goes while the canvas is drawn: its rect, its final colour (with the
// groups' alpha and a control's tint), and the mapping from its local space to window pixels.
class UiDrawContext {
public:
    UiDrawContext(std::vector<UiDrawItem>& out, const Matrix4x4& localToWorld,
                  const ScreenProjector& projector, Rect rect, Color color, const Rect* clip = nullptr);

    const Rect& rect() const { return rect_; }
    const Color& color() const { return color_; }
    // Local canvas units to window pixels (origin top left).
    Vector2 ToWindow(Vector2 local) const;
    // Window pixels per canvas unit along the graphic's vertical axis.
    float PixelsPerUnit() const;
    // Corners in local space: top left, top right, bottom right, bottom left.
    void AddQuad(const Vector2 local[4], const Vector2 uvs[4], const TexturePtr& texture);
    // A triangle, as a quad whose last two corners coincide.
    void AddTriangle(const Vector2 local[3], const Vector2 uvs[3], const TexturePtr& texture);
    void AddText(const std::string& text, float fontSize, TextAlign align, bool wrap);

private:
    std::vector<UiDrawItem>& out_;
    const Matrix4x4& localToWorld_;
    const ScreenProjector& projector_;
    Rect rect_;
    Color color_;
    bool clipping_ = false;
    Rect clip_;  // window pixels
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Set by a control's colour transition; multiplies `color` when drawn.
    const Color& tint() const { return tint_; }
    void set_tint(const Color& c) { tint_ = c; }

    // The nearest enabled canvas at or above.
    Canvas* canvas() const;

    virtual void PopulateDraw(UiDrawContext& context) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
