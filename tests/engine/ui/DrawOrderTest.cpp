/*
 * Checks the order in which canvases and their graphics reach the frame's draw list, where a later
 * item covers an earlier one. Tests mark images with a number through Tagged(), and DrawnIds()
 * draws a frame and reads the numbers back in drawing order. One expected list therefore covers
 * both what is drawn and in which order.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Each image is told apart in the frame by its red channel.
class DrawOrder : public uitest::UiFixture {
protected:
    // The number is stored as a hundredth of full red, so 51 becomes 0.51. Keep the numbers from 0
    // to 100 and distinct within a test.
    Image& Tagged(GameObject& parent, int id) {
        Image& image = MakeImage(parent, "image " + std::to_string(id), {0, 0}, {10, 10});
        image.color = {static_cast<float>(id) / 100.0f, 0, 0, 1};
        return image;
    }
    // Draws a new frame first, so a test may change the scene and call this straight away. A text
    // has no quad to read and counts as -1. Rounding is needed because a value such as 0.29 times
    // 100 can land just below 29.
    std::vector<int> DrawnIds() {
        Frame();
        std::vector<int> ids;
        for (const UiDrawItem& item : frame().ui)
            ids.push_back(item.kind == UiDrawItem::Kind::Text
                              ? -1
                              : static_cast<int>(std::lround(item.quad.color.r * 100)));
        return ids;
    }
};

// Image 20 is created before image 10, yet 10 draws first, because the creation order of the
// canvases decides a tie. Inside a canvas a parent comes before its children, and they come before
// its next sibling.
TEST_F(DrawOrder, CanvasesBySortingOrderThenCreationElementsInHierarchyOrder) {
    Canvas& top = MakeCanvas("top", 5);
    Canvas& bottom = MakeCanvas("bottom", 1);
    Canvas& alsoBottom = MakeCanvas("also bottom", 1);  // same order, created later: drawn later
    Image& parent = Tagged(top.gameObject(), 50);
    Tagged(parent.gameObject(), 51);
    Tagged(parent.gameObject(), 52);
    Tagged(top.gameObject(), 53);
    Tagged(alsoBottom.gameObject(), 20);
    Tagged(bottom.gameObject(), 10);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{10, 20, 50, 51, 52, 53}));

    bottom.sortingOrder = 9;
    EXPECT_EQ(DrawnIds(), (std::vector<int>{20, 50, 51, 52, 53, 10}));
}

TEST_F(DrawOrder, NestedCanvasesSortOnTheirOwnOnlyWithOverrideSorting) {
    // A form group at 3000 holding two forms, as the form manager numbers them.
    Canvas& root = MakeCanvas("root");
    GameObject& group = root.gameObject().CreateChild("group");
    group.AddComponent<Canvas>().overrideSorting = true;
    group.GetComponent<Canvas>()->sortingOrder = 3000;
    // The return type is spelled out because a deduced one would drop the reference.
    auto form = [&](const char* name, int order) -> GameObject& {
        GameObject& go = group.CreateChild(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.overrideSorting = true;
        c.sortingOrder = order;
        return go;
    };
    GameObject& upper = form("upper", 3052);
    GameObject& lower = form("lower", 3042);
    Tagged(upper, 52);
    Tagged(lower, 42);
    GameObject& popup = lower.CreateChild("popup");
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 3047;
    Tagged(popup, 47);
    GameObject& plain = lower.CreateChild("plain nested");
    // Image 43 follows its form at 3042 and comes before the popup at 3047. If the -100 counted,
    // it would be drawn ahead of the forms.
    plain.AddComponent<Canvas>().sortingOrder = -100;  // no override: draws with its form
    Tagged(plain, 43);
    Tagged(root.gameObject(), 1);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 42, 43, 47, 52}));

    // The popup now passes the upper form (3057 against 3052), although it is a child of the lower
    // one: with an override the number decides, not the parent.
    popupCanvas.sortingOrder = 3057;
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 42, 43, 52, 47}));
}

TEST_F(DrawOrder, InactiveObjectsDisabledGraphicsAndDisabledCanvasesDrawNothing) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& a = Tagged(canvas.gameObject(), 1);
    Tagged(a.gameObject(), 2);
    Image& b = Tagged(canvas.gameObject(), 3);
    Image& c = Tagged(canvas.gameObject(), 4);
    GameObject& sub = canvas.gameObject().CreateChild("sub canvas");
    Canvas& subCanvas = sub.AddComponent<Canvas>();
    Tagged(sub, 5);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 5}));

    a.gameObject().SetActive(false);  // the child goes with it
    b.set_enabled(false);
    subCanvas.set_enabled(false);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{4}));
    // An image with zero alpha adds no quad at all, so the list is empty and not just invisible.
    c.color.a = 0;
    EXPECT_TRUE(DrawnIds().empty());
    canvas.set_enabled(false);
    // Images 1 and 2 could be drawn again now, so the empty list is due to the disabled canvas
    // alone.
    a.gameObject().SetActive(true);
    EXPECT_TRUE(DrawnIds().empty());
}

// The orders -10 and 10 would put the overlay first, so the camera canvas can only lead because of
// its render mode. The label stands between its parent panel and the panel's next sibling, which
// shows that texts and quads share one list.
TEST_F(DrawOrder, CameraCanvasesDrawBeforeOverlaysAndTextsTakeTheirPlace) {
    GameObject& camObject = world.CreateGameObject("ui camera");
    Camera& camera = camObject.AddComponent<Camera>();
    Canvas& overlay = MakeCanvas("overlay", -10);
    Canvas& inCamera = MakeCanvas("camera", 10);
    inCamera.renderMode = RenderMode::ScreenSpaceCamera;
    inCamera.set_worldCamera(&camera);
    Tagged(overlay.gameObject(), 1);
    Image& panel = Tagged(inCamera.gameObject(), 2);
    Text& text = panel.gameObject().CreateChild("label").AddComponent<Text>();
    text.text = "LV.3";
    Tagged(inCamera.gameObject(), 3);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, -1, 3, 1}));
    // Without its camera a camera canvas is an overlay.
    inCamera.set_worldCamera(nullptr);
    // Both are overlays now, so the sorting orders count again and -10 goes first.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, -1, 3}));
}

}  // namespace
