/*
 * Draws a sprite or plain colour by choosing the target rect, building one mapping from that rect
 * to texture coordinates, and emitting the visible part. Bars need one quad, and a radial fill is
 * a fan of triangles around the centre. Every shape takes its uvs from the mapping of the full
 * rect, so a partial fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps local points of `rect` onto the sprite's texture coordinates (v runs down).
struct UvMap {
    Rect rect;
    Rect uv;
    Vector2 operator()(Vector2 p) const {
        // A rect without width or height maps to 0 instead of dividing by zero.
        float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f;
        float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f;
        return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
    }
};

// y0 is the bottom and y1 the top; the corners are listed from top left clockwise, as AddQuad
// expects.
void AddRect(UiDrawContext& ctx, float x0, float y0, float x1, float y1, const UvMap& uv,
             const TexturePtr& texture) {
    const Vector2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const Vector2 uvs[4] = {uv(corners[0]), uv(corners[1]), uv(corners[2]), uv(corners[3])};
    ctx.AddQuad(corners, uvs, texture);
}

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vector2 SquareEdgePoint(float degrees) {
    // Stretches the direction until its larger part is 1: 0 degrees gives (1, 0), 45 gives (1, 1).
    // That part is at least about 0.7 beforehand, so the division is sound.
    float a = degrees * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * t;
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Outline of the swept part of the square, from the start edge point round to the end edge point,
// with the corners passed on the way. Returns the number of points (2 to 6).
int RadialOutline(float amount, int origin, bool clockwise, Vector2 out[6]) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // fillOrigin is a plain int; the clamp keeps other values inside the table.
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount;
    float dir = clockwise ? -1.0f : 1.0f;
    int n = 0;
    out[n++] = SquareEdgePoint(start);
    float along[4];
    for (int k = 0; k < 4; ++k) {
        // How far the sweep must turn from the start to reach this corner. Clockwise from the
        // bottom, the corner at 225 degrees lies 45 along and the one at 135 lies 135 along.
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        along[k] = Wrap360((corner - start) * dir);
    }
    int order[4] = {0, 1, 2, 3};
    // The points must follow the sweep, since neighbours become triangles.
    std::sort(order, order + 4, [&](int a, int b) { return along[a] < along[b]; });
    for (int k : order) {
        // Strict on both sides, so a corner that coincides with the start or end point is not
        // added twice. An amount of 0.25 clockwise from the bottom yields bottom middle, bottom
        // left corner and left middle.
        if (along[k] > 0.0f && along[k] < sweep) {
            float corner = 45.0f + 90.0f * static_cast<float>(k);
            out[n++] = SquareEdgePoint(corner);
        }
    }
    out[n++] = SquareEdgePoint(start + dir * sweep);
    return n;
}

}  // namespace

Rect Image::DrawRect(const Rect& rect) const {
    // The size checks guard the two ratios below from a zero divisor.
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || rect.height <= 0)
        return rect;
    Rect r = rect;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = sprite->rect.width / sprite->rect.height;
    float rectRatio = r.width / r.height;
    // Shrink the long side; the pivot stays where it was.
    if (rectRatio > spriteRatio) {
        // A square sprite in a 200 by 100 rect becomes 100 wide; with a centred pivot x moves
        // right by 50, with a pivot of 0 it stays.
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateDraw(UiDrawContext& ctx) const {
    Rect r = DrawRect(ctx.rect());
    TexturePtr texture = sprite ? sprite->texture : nullptr;
    UvMap uv{r, sprite ? sprite->uvRect() : Rect{0, 0, 1, 1}};
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // A complete fill is drawn as one quad whatever the method, so the radial code gets only
    // amounts between 0 and 1.
    if (type == Type::Simple || fillAmount_ >= 1.0f) {
        AddRect(ctx, x0, y0, x1, y1, uv, texture);
        return;
    }
    if (fillAmount_ <= 0.0f)
        return;
    const float f = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Grows leftwards from the right edge: 0.25 of a 200 wide rect shows its last 50
            // units. Any other origin value fills from the left.
            if (fillOrigin == Right)
                AddRect(ctx, x1 - r.width * f, y0, x1, y1, uv, texture);
            else
                AddRect(ctx, x0, y0, x0 + r.width * f, y1, uv, texture);
            return;
        case FillMethod::Vertical:
            if (fillOrigin == Top)
                AddRect(ctx, x0, y1 - r.height * f, x1, y1, uv, texture);
            else
                AddRect(ctx, x0, y0, x1, y0 + r.height * f, uv, texture);
            return;
        case FillMethod::Radial360: {
            Vector2 outline[6];
            int n = RadialOutline(f, fillOrigin, fillClockwise, outline);
            // The outline lives in a square from -1 to 1 and is scaled by half the rect, so its
            // corners land on the rect's corners. Angles are therefore those of the square, not of
            // a wide or tall rect.
            Vector2 centre{x0 + r.width * 0.5f, y0 + r.height * 0.5f};
            Vector2 half{r.width * 0.5f, r.height * 0.5f};
            auto toLocal = [&](Vector2 p) {
                return Vector2{centre.x + p.x * half.x, centre.y + p.y * half.y};
            };
            // n outline points make n - 1 triangles, each sharing the centre.
            for (int i = 0; i + 1 < n; ++i) {
                const Vector2 tri[3] = {centre, toLocal(outline[i]), toLocal(outline[i + 1])};
                const Vector2 uvs[3] = {uv(tri[0]), uv(tri[1]), uv(tri[2])};
                ctx.AddTriangle(tri, uvs, texture);
            }
            return;
        }
    }
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    // Without a sprite or a RectTransform nothing changes. The size comes from the sprite alone,
    // so preserveAspect plays no part.
    if (!sprite || !rect)
        return;
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta({sprite->rect.width, sprite->rect.height});
}

}  // namespace engine
