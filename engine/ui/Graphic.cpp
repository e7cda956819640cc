/*
 * Turns a graphic's local geometry into draw items in window pixels, appended in call order to the
 * list the context was given. Quads and triangles share one path, which maps the corners to the
 * window, drops what lies outside the clip rect and cuts upright quads to it. Text becomes a
 * single item with its bounding rect, a scaled font size and the clip rect to apply later.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"

namespace engine {

// The list, matrix and projector are held by reference and must outlive the context; the clip rect
// is copied.
UiDrawContext::UiDrawContext(std::vector<UiDrawItem>& out, const Matrix4x4& localToWorld,
                             const ScreenProjector& projector, Rect rect, Color color, const Rect* clip)
    : out_(out), localToWorld_(localToWorld), projector_(projector), rect_(rect), color_(color) {
    if (clip) {
        clipping_ = true;
        clip_ = *clip;
    }
}

namespace {

// The comparisons are strict, so rects that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Corners top left, top right, bottom right, bottom left with straight edges on screen.
bool AxisAligned(const Vector2 c[4]) {
    // Compares exactly, without tolerance, and also wants the first corner to the left of the
    // second and above the fourth, so a mirrored quad fails.
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[0].x < c[1].x &&
           c[0].y < c[3].y;
}

}  // namespace

Vector2 UiDrawContext::ToWindow(Vector2 local) const {
    Vector2 s = projector_.WorldToScreen(localToWorld_.MultiplyPoint3x4({local.x, local.y, 0}));
    return {s.x, projector_.screen.y - s.y};
}

float UiDrawContext::PixelsPerUnit() const {
    // Measured as the length of a transformed unit step, so rotation on screen does not change the
    // result.
    Vector2 a = ToWindow({0, 0}), b = ToWindow({0, 1});
    return (b - a).Magnitude();
}

void UiDrawContext::AddQuad(const Vector2 local[4], const Vector2 uvs[4], const TexturePtr& texture) {
    Vector2 corners[4];
    Vector2 cornerUvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = ToWindow(local[i]);
        cornerUvs[i] = uvs[i];
    }
    if (clipping_) {
        Rect bounds = BoundingRect(corners, 4);
        if (!Overlaps(bounds, clip_))
            return;
        // Only upright quads are cut. A triangle from AddTriangle never qualifies, because its
        // last two corners coincide.
        if (AxisAligned(corners)) {
            // Cut the quad to the clip rect; its uvs vary linearly along each edge.
            float x0 = std::max(bounds.x, clip_.x),
                  x1 = std::min(bounds.x + bounds.width, clip_.x + clip_.width);
            float y0 = std::max(bounds.y, clip_.y),
                  y1 = std::min(bounds.y + bounds.height, clip_.y + clip_.height);
            // Width and height are above zero here, as AxisAligned demands it. If the quad spans x
            // 0 to 100 with u 0 to 1 and the clip starts at 25, fx is 0.25 and the new left edge
            // gets u 0.25, so the picture is cropped and not squeezed.
            auto uvAt = [&](float x, float y) {
                float fx = (x - bounds.x) / bounds.width, fy = (y - bounds.y) / bounds.height;
                Vector2 top = uvs[0] + (uvs[1] - uvs[0]) * fx;
                Vector2 bottom = uvs[3] + (uvs[2] - uvs[3]) * fx;
                return top + (bottom - top) * fy;
            };
            const Vector2 cut[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) {
                corners[i] = cut[i];
                cornerUvs[i] = uvAt(cut[i].x, cut[i].y);
            }
        }
    }
    UiDrawItem& item = out_.emplace_back();
    item.kind = UiDrawItem::Kind::Quad;
    for (int i = 0; i < 4; ++i) {
        item.quad.corners[i] = corners[i];
        item.quad.uvs[i] = cornerUvs[i];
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
    // All four corners are mapped because under rotation any of them can be the outermost. Their
    // order differs from AddQuad's, which makes no difference to a bounding rect.
    const Vector2 corners[4] = {ToWindow({rect_.x, rect_.y}), ToWindow({rect_.x + rect_.width, rect_.y}),
                                ToWindow({rect_.x, rect_.y + rect_.height}),
                                ToWindow({rect_.x + rect_.width, rect_.y + rect_.height})};
    Rect bounds = BoundingRect(corners, 4);
    if (clipping_ && !Overlaps(bounds, clip_))
        return;
    UiDrawItem& item = out_.emplace_back();
    item.kind = UiDrawItem::Kind::Text;
    item.text.text = text;
    item.text.rect = bounds;
    // Font size is in canvas units: 14 at 2 pixels per unit becomes 28.
    item.text.fontSize = fontSize * PixelsPerUnit();
    item.text.color = color_;
    item.text.align = align;
    item.text.wrap = wrap;
    // Text that partly overlaps the clip rect is not cut here; the item carries the rect along
    // with it.
    item.text.clipped = clipping_;
    item.text.clip = clip_;
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

void Graphic::PopulateDraw(UiDrawContext& context) const {
    const Rect& r = context.rect();
    const Vector2 corners[4] = {
        {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    // Local y runs up while v runs down, so the top left corner has uv (0, 0).
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    context.AddQuad(corners, uvs, nullptr);
}

}  // namespace engine
