/*
 * Checks how anchors, pivot, size delta and anchored position turn into rects, and how those rects
 * follow the parent, the window size and direct writes to the Transform. Rects are read in three
 * spaces: local around the pivot, canvas units, and screen pixels, the last two with the origin at
 * the bottom left. Many checks read a rect right after the setters without running a frame. Tests
 * that call Frame() do so to show that a layout pass keeps the values or takes up a new window
 * size.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    // Adds the case name to the failure message of each of the four checks below.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of the layout table: the five inputs of a rect and the place it should end up in.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas units, origin bottom left, on a 720 x 1280 canvas
};

class RectLayout : public uitest::UiFixture {};

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    // The anchored position runs from the anchor to the pivot, and sizeDelta is added to the span
    // between the anchors. For "stretch with insets" the size is 720 - 40 = 680 by 1280 - 100 =
    // 1180 and the pivot sits at (360, 640 + 10), so the corner is (360 - 340, 650 - 590) = (20,
    // 60). For "top left" the pivot is the top edge at 1280 - 30 = 1250, so the bottom is 1150.
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {"pivot at its corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {370, 660, 100, 50}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1150, 200, 100}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {665, 5, 50, 50}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 10}, {-40, -100}, {20, 60, 680, 1180}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}},
        {"left column", {0, 0}, {0, 1}, {0, .5f}, {10, 0}, {80, -200}, {10, 100, 80, 1080}},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const LayoutCase& c : cases) {
        GameObject& go = canvas.gameObject().CreateChild(c.name);
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.set_anchorMin(c.anchorMin);
        rect.set_anchorMax(c.anchorMax);
        rect.set_pivot(c.pivot);
        rect.set_sizeDelta(c.sizeDelta);
        rect.set_anchoredPosition(c.anchoredPosition);
        // No frame has run since the setters, so the rect has to be up to date on demand.
        ExpectRect(rect.canvasRect(), c.expected, c.name);
        // The local rect has its origin at the pivot: the centred 100 x 50 case gives (-50, -25,
        // 100, 50).
        Rect local = rect.rect();
        ExpectRect(local,
                   {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width,
                    c.expected.height},
                   c.name);
        EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition) << c.name;
    }
}

TEST_F(RectLayout, NestedRectsLayOutInTheirParentAndScaleToScreenPixels) {
    // Both sides shrink by the same factor, 540 / 720 and 960 / 1280, so the canvas stays 720 x
    // 1280 units.
    window.width = 540;  // 0.75 pixels per canvas unit
    window.height = 960;
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& panel = canvas.gameObject().CreateChild("panel");
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.SetFullStretch();
    panelRect.set_sizeDelta({-120, -280});  // 600 x 1000, centred
    GameObject& child = panel.CreateChild("child");
    RectTransform& childRect = child.AddComponent<RectTransform>();
    childRect.set_anchorMin({1, 1});
    childRect.set_anchorMax({1, 1});
    childRect.set_pivot({1, 1});
    childRect.set_sizeDelta({100, 40});
    childRect.set_anchoredPosition({-10, -10});

    ExpectRect(panelRect.canvasRect(), {60, 140, 600, 1000}, "panel");
    // The child hangs from the panel's top right corner, (660, 1140). Ten units in from there its
    // pivot is at (650, 1130), and taking off the size gives (550, 1090). On screen that becomes
    // 550 * 0.75 = 412.5 and 1090 * 0.75 = 817.5.
    ExpectRect(childRect.canvasRect(), {550, 1090, 100, 40}, "child");
    ExpectRect(childRect.screenRect(), {412.5f, 817.5f, 75, 30}, "child on screen");
    EXPECT_FLOAT_EQ(childRect.width(), 100);
    EXPECT_FLOAT_EQ(panelRect.height(), 1000);
}

TEST_F(RectLayout, TransformWritesBecomeTheAnchoredPositionAndSurviveLayout) {
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& go = canvas.gameObject().CreateChild("marker");
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.set_anchorMin({0, 1});
    rect.set_anchorMax({0, 1});
    rect.set_anchoredPosition({100, -100});
    // The anchor is the canvas's left edge, 360 left of the centre, so an anchored x of 100 is a
    // local x of 100 - 360 = -260.
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, -260);  // canvas centre is the parent's origin

    // A tween moving the Transform: the layout follows it instead of snapping back.
    go.transform().set_localPosition({-200, go.transform().localPosition().y, 0});
    // The write is turned back into an anchored position at once: -200 + 360 = 160.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 160);
    // A layout pass must keep the new place; if it still used the old anchored position, x would
    // return to -260.
    Frame();
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, -200);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 160);

    // Setting the anchored position moves the Transform at once.
    rect.set_anchoredPosition({0, -100});
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, -360);
}

TEST_F(RectLayout, AnAnchoredElementKeepsItsPlaceWhenTheScreenChangesShape) {
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& go = canvas.gameObject().CreateChild("coin icon");
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.set_anchorMin({0, 1});
    rect.set_anchorMax({0, 1});
    rect.set_pivot({0, 1});
    rect.set_sizeDelta({200, 100});
    rect.set_anchoredPosition({20, -30});
    Frame();
    ExpectRect(rect.canvasRect(), {20, 1150, 200, 100}, "9:16");

    window.width = 1080;  // a tall phone: the canvas grows to 720 x 1560
    window.height = 2340;
    Frame();
    // The scale is now 1080 / 720 = 1.5 and the canvas height 2340 / 1.5 = 1560. The top edge has
    // moved up, so y is 1560 - 30 - 100 = 1430, while the anchored position stays as it was set.
    // In pixels that is 1430 * 1.5 = 2145.
    ExpectRect(rect.canvasRect(), {20, 1430, 200, 100}, "tall");
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{20, -30}));
    ExpectRect(rect.screenRect(), {30, 2145, 300, 150}, "tall, pixels");
}

TEST_F(RectLayout, SizeWithCurrentAnchorsAndRectHeight) {
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& go = canvas.gameObject().CreateChild("bar");
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetFullStretch();
    // The anchors stay stretched, so the height is reached through sizeDelta: 300 - 1280 = -980.
    // The other axis is left alone.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_FLOAT_EQ(rect.height(), 300);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, -980);
    EXPECT_FLOAT_EQ(rect.width(), 720);
}

}  // namespace
