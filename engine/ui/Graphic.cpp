#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"

namespace engine {

UiDrawContext::UiDrawContext(std::vector<UiDrawItem>& out, const Matrix4x4& localToWorld,
                             const ScreenProjector& projector, Rect rect, Color color)
    : out_(out), localToWorld_(localToWorld), projector_(projector), rect_(rect), color_(color) {}

Vector2 UiDrawContext::ToWindow(Vector2 local) const {
    Vector2 s = projector_.WorldToScreen(localToWorld_.MultiplyPoint3x4({local.x, local.y, 0}));
    return {s.x, projector_.screen.y - s.y};
}

float UiDrawContext::PixelsPerUnit() const {
    Vector2 a = ToWindow({0, 0}), b = ToWindow({0, 1});
    return (b - a).Magnitude();
}

void UiDrawContext::AddQuad(const Vector2 local[4], const Vector2 uvs[4], const TexturePtr& texture) {
    UiDrawItem& item = out_.emplace_back();
    item.kind = UiDrawItem::Kind::Quad;
    for (int i = 0; i < 4; ++i) {
        item.quad.corners[i] = ToWindow(local[i]);
        item.quad.uvs[i] = uvs[i];
    }
    item.quad.texture = texture;
    item.quad.color = color_;
}

void UiDrawContext::AddTriangle(const Vector2 local[3], const Vector2 uvs[3], const TexturePtr& texture) {
    const Vector2 corners[4] = {local[0], local[1], local[2], local[2]};
    const Vector2 quadUvs[4] = {uvs[0], uvs[1], uvs[2], uvs[2]};
    AddQuad(corners, quadUvs, texture);
}

void UiDrawContext::AddText(const std::string& text, float fontSize, TextAlign align, bool wrap) {
    const Vector2 corners[4] = {ToWindow({rect_.x, rect_.y}), ToWindow({rect_.x + rect_.width, rect_.y}),
                                ToWindow({rect_.x, rect_.y + rect_.height}),
                                ToWindow({rect_.x + rect_.width, rect_.y + rect_.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    UiDrawItem& item = out_.emplace_back();
    item.kind = UiDrawItem::Kind::Text;
    item.text.text = text;
    item.text.rect = {x0, y0, x1 - x0, y1 - y0};
    item.text.fontSize = fontSize * PixelsPerUnit();
    item.text.color = color_;
    item.text.align = align;
    item.text.wrap = wrap;
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

void Graphic::PopulateDraw(UiDrawContext& context) const {
    const Rect& r = context.rect();
    const Vector2 corners[4] = {
        {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    context.AddQuad(corners, uvs, nullptr);
}

}  // namespace engine
