/*
 * Each test sets up one image, runs a frame and compares the quads that come out with window
 * pixels and uvs worked out by hand. The fixture builds a canvas, an image and a sprite covering
 * part of its texture. The tests change the image's fields and call Draw(), which steps a frame
 * before handing back the draw list, so changes must come before that call. Expected positions
 * have y growing downward, and the uvs follow the same direction.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

void ExpectPoint(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Half the absolute cross product of two edges, so the winding order does not matter. The corners
// (0, 0), (4, 0), (0, 2) give |4 * 2 - 0 * 0| * 0.5 = 4.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// A 200 x 100 image at the centre of a 720 x 1280 screen: window pixels x 260..460, y 590..690.
class ImageDraw : public uitest::UiFixture {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("canvas");
        image = &MakeImage(canvas.gameObject(), "image", {0, 0}, {200, 100});
        auto texture = std::make_shared<TextureData>();
        texture->width = 100;
        texture->height = 100;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "bar";
        sprite->texture = texture;
        sprite->rect = {20, 10, 40, 80};  // uvs 0.2..0.6, 0.1..0.9
        image->sprite = sprite;
    }
    // Returns the frame's own list by reference. A test that needs the items after another Draw()
    // takes a copy, as the aspect test does.
    const std::vector<UiDrawItem>& Draw() {
        Frame();
        return frame().ui;
    }
    // Corners (top left, top right, bottom right, bottom left) and their uvs.
    void ExpectQuad(const UiQuad& q, Rect pixels, Rect uv, const char* what) {
        ExpectPoint(q.corners[0], {pixels.x, pixels.y}, what);
        ExpectPoint(q.corners[1], {pixels.x + pixels.width, pixels.y}, what);
        ExpectPoint(q.corners[2], {pixels.x + pixels.width, pixels.y + pixels.height}, what);
        ExpectPoint(q.corners[3], {pixels.x, pixels.y + pixels.height}, what);
        // Two opposite corners are enough to give the start and the end of the uv range on both
        // axes.
        ExpectPoint(q.uvs[0], {uv.x, uv.y}, what);
        ExpectPoint(q.uvs[2], {uv.x + uv.width, uv.y + uv.height}, what);
    }
    Image* image = nullptr;
};

TEST_F(ImageDraw, SimpleAndBarFillsEmitTheFilledPartWithMatchingUvs) {
    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        int origin;
        // The "simple" row sets 0.3 here and still expects the whole rect, because the amount
        // counts for the Filled type only.
        float amount;
        Rect pixels, uv;
    };
    // A bar fill cuts pixels and uvs by the same share. "From the right" at 0.25 keeps 200 * 0.25
    // = 50 pixels, starting at 460 - 50 = 410, and 0.4 * 0.25 = 0.1 of u, starting at 0.6 - 0.1 =
    // 0.5. "From the bottom" at 0.5 starts at y 640 and v 0.1 + 0.4 = 0.5. A full radial fill is
    // expected as one plain quad, not as a fan.
    const Case cases[] = {
        {"simple",
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         0,
         0.3f,
         {260, 590, 200, 100},
         {0.2f, 0.1f, 0.4f, 0.8f}},
        {"full fill",
         Image::Type::Filled,
         Image::FillMethod::Radial360,
         0,
         1.0f,
         {260, 590, 200, 100},
         {0.2f, 0.1f, 0.4f, 0.8f}},
        {"from the left",
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         Image::Left,
         0.25f,
         {260, 590, 50, 100},
         {0.2f, 0.1f, 0.1f, 0.8f}},
        {"from the right",
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         Image::Right,
         0.25f,
         {410, 590, 50, 100},
         {0.5f, 0.1f, 0.1f, 0.8f}},
        {"from the bottom",
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         Image::Bottom,
         0.5f,
         {260, 640, 200, 50},
         {0.2f, 0.5f, 0.4f, 0.4f}},
        {"from the top",
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         Image::Top,
         0.5f,
         {260, 590, 200, 50},
         {0.2f, 0.1f, 0.4f, 0.4f}},
    };
    // The same image serves all the cases, so each one sets the type, method, origin and amount
    // again; otherwise values from the case before would leak in.
    for (const Case& c : cases) {
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->set_fillAmount(c.amount);
        const auto& items = Draw();
        ASSERT_EQ(items.size(), 1u) << c.name;
        EXPECT_EQ(items[0].quad.texture, image->sprite->texture) << c.name;
        ExpectQuad(items[0].quad, c.pixels, c.uv, c.name);
    }
    // An amount of zero emits no item at all, not a quad of zero width. A negative amount is
    // clamped to zero when it is set.
    image->type = Image::Type::Filled;
    image->set_fillAmount(0);
    EXPECT_TRUE(Draw().empty());
    image->set_fillAmount(-3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST_F(ImageDraw, RadialFillSweepsFromItsOriginAsAFanOfTriangles) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Radial360Bottom;

    image->set_fillAmount(0.25f);  // clockwise from the bottom: the bottom-left quarter
    const auto& quarter = Draw();
    // A quarter of the rect contains one of its corners, so the fan needs two triangles: centre,
    // bottom middle, bottom left, and then centre, bottom left, left middle. Each goes out as a
    // quad whose last corner repeats the third.
    ASSERT_EQ(quarter.size(), 2u);
    ExpectPoint(quarter[0].quad.corners[0], {360, 640}, "centre");
    ExpectPoint(quarter[0].quad.corners[1], {360, 690}, "bottom middle");
    ExpectPoint(quarter[0].quad.corners[2], {260, 690}, "bottom left");
    ExpectPoint(quarter[1].quad.corners[2], {260, 640}, "left middle");
    EXPECT_EQ(quarter[1].quad.corners[2], quarter[1].quad.corners[3]);  // a triangle
    ExpectPoint(quarter[0].quad.uvs[2], {0.2f, 0.9f}, "bottom left uv");

    // The filled area follows the amount at every eighth, whatever the origin and direction.
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            for (int eighths = 1; eighths < 8; ++eighths) {
                image->fillOrigin = origin;
                image->fillClockwise = clockwise;
                image->set_fillAmount(static_cast<float>(eighths) / 8.0f);
                // Corners 0 to 2 hold the whole triangle, so summing their areas shows gaps or
                // overlaps in the fan. Eighths are used because the sweep angle is measured on a
                // square stretched to the rect: each eighth of that square has the same area,
                // which other angles would not give. Three eighths of 200 * 100 is 7500.
                float area = 0;
                for (const UiDrawItem& item : Draw())
                    area += TriangleArea(item.quad.corners[0], item.quad.corners[1], item.quad.corners[2]);
                EXPECT_NEAR(area, 20000.0f * static_cast<float>(eighths) / 8.0f, 0.5f)
                    << "origin " << origin << (clockwise ? " cw " : " ccw ") << eighths;
            }
        }
    }

    // The sweep ends where the amount says: 0.3 clockwise from the right is 108 degrees round.
    image->fillOrigin = Image::Radial360Right;
    image->fillClockwise = true;
    image->set_fillAmount(0.3f);
    const auto& items = Draw();
    // The third corner of the last triangle is where the sweep stops. Dividing by the half sizes
    // 100 and 50 undoes the stretch, without which the angle would come out wrong. Here the end is
    // near (327.5, 690), so unit is about (-0.325, -1), which lies at -108 degrees.
    Vector2 end = items.back().quad.corners[2];
    Vector2 unit{(end.x - 360) / 100, -(end.y - 640) / 50};  // back to the square, y up
    EXPECT_NEAR(std::atan2(unit.y, unit.x) * kRad2Deg, -108.0f, 1e-2f);
}

TEST_F(ImageDraw, PreserveAspectNativeSizeAndPlainColour) {
    // The height of 100 limits the size: 100 * 40 / 80 = 50 wide, and the left edge moves to 260 +
    // (200 - 50) / 2 = 335. The uvs stay whole because the sprite is shrunk, not cropped.
    image->preserveAspect = true;  // a 40 x 80 sprite in a 200 x 100 rect: 50 wide, centred
    auto items = Draw();
    ExpectQuad(items[0].quad, {335, 590, 50, 100}, {0.2f, 0.1f, 0.4f, 0.8f}, "preserved");

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{40, 80}));
    // With both anchors on one point, sizeDelta is the size itself, so the 40 x 80 above really is
    // the sprite's size.
    EXPECT_EQ(image->rectTransform()->anchorMax(), image->rectTransform()->anchorMin());

    // Without a sprite the quad is still drawn, with a null texture, the image's colour and uvs
    // running from 0 to 1.
    image->sprite = nullptr;
    image->color = {1, 0, 0, 0.5f};
    items = Draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].quad.texture, nullptr);
    EXPECT_EQ(items[0].quad.color, (Color{1, 0, 0, 0.5f}));
    ExpectPoint(items[0].quad.uvs[2], {1, 1}, "whole");
}

TEST_F(ImageDraw, TextsGoOutAsTheirPixelRectAndScaledFontSize) {
    // The scale becomes 540 / 720 = 0.75. The 160 x 60 rect turns into 120 x 45 pixels around the
    // centre (270, 480), so it starts at (210, 457.5), and the font size of 40 becomes 30.
    window.width = 540;
    window.height = 960;
    Text& text = image->gameObject().CreateChild("price").AddComponent<Text>();
    text.text = "<sprite=0> 300";
    text.fontSize = 40;
    text.alignment = TextAlign::MiddleRight;
    text.wrap = false;
    text.color = {0, 1, 0, 1};
    text.rectTransform()->set_sizeDelta({160, 60});
    const auto& items = Draw();
    // The parent image comes first and its child text second, so children are drawn over their
    // parents.
    ASSERT_EQ(items.size(), 2u);
    const UiText& t = items[1].text;
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    // The tag is passed on as written; this stage does not interpret it.
    EXPECT_EQ(t.text, "<sprite=0> 300");
    EXPECT_NEAR(t.rect.x, 210, 1e-3f);
    EXPECT_NEAR(t.rect.y, 457.5f, 1e-3f);
    EXPECT_NEAR(t.rect.width, 120, 1e-3f);
    EXPECT_NEAR(t.rect.height, 45, 1e-3f);
    EXPECT_NEAR(t.fontSize, 30, 1e-3f);
    EXPECT_EQ(t.align, TextAlign::MiddleRight);
    EXPECT_FALSE(t.wrap);
    // An empty text adds no item, which leaves only the image.
    text.text.clear();
    EXPECT_EQ(Draw().size(), 1u);
}

}  // namespace
