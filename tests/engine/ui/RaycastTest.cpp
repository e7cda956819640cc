/*
 * Builds small canvas trees, casts a screen point through the EventSystem and checks which objects
 * are hit and in what order, front to back. HitNames() does the cast, keeps the full results in
 * the fixture's hits and returns just the names. Assertions on hits therefore describe the latest
 * HitNames() call, and some tests call it only to refresh them. The canvases start as overlays on
 * a 720 x 1280 screen, where (360, 640) is the centre that most elements cover.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class Raycasts : public uitest::UiFixture {
protected:
    std::vector<std::string> HitNames(Vector2 screen) {
        std::vector<std::string> names;
        // The call replaces what hits held before, so a miss leaves it empty and nothing carries
        // over from an earlier point.
        world.Service<EventSystem>().RaycastAll(screen, hits);
        for (const RaycastResult& r : hits)
            names.push_back(r.gameObject->name());
        return names;
    }
    std::vector<RaycastResult> hits;
};

TEST_F(Raycasts, HitsComeFrontToBackBySortingOrderThenHierarchy) {
    // Created first but sorting above the other.
    Canvas& high = MakeCanvas("high", 10);
    Canvas& low = MakeCanvas("low", 0);
    Image& lowBack = MakeImage(low.gameObject(), "low back", {0, 0}, {400, 400});
    MakeImage(lowBack.gameObject(), "low front", {0, 0}, {200, 200});
    Image& highBack = MakeImage(high.gameObject(), "high back", {0, 0}, {300, 300});
    MakeImage(high.gameObject(), "high front", {0, 0}, {100, 100});
    // A nested canvas with its own order sorts on its own; one without keeps its parent's.
    GameObject& popup = low.gameObject().CreateChild("popup");
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 20;
    MakeImage(popup, "popup image", {0, 0}, {50, 50});
    GameObject& inline_ = highBack.gameObject().CreateChild("inline");
    inline_.AddComponent<Canvas>().sortingOrder = 99;  // no override: ignored
    MakeImage(inline_, "inline image", {0, 0}, {20, 20});

    // The popup wins with its own order of 20. Within order 10, "high front" is a later sibling of
    // "high back" and so covers it and its whole subtree, including the inline image. Order 0
    // comes last, with the child in front of its parent.
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"popup image", "high front", "inline image",
                                                              "high back", "low front", "low back"}));
    EXPECT_EQ(hits[0].sortingOrder, 20);
    EXPECT_EQ(hits[1].sortingOrder, 10);
    EXPECT_EQ(hits[2].sortingOrder, 10);
    EXPECT_EQ(hits[5].sortingOrder, 0);
    // Depth falls strictly along the whole list, across canvases too, so no two hits tie.
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_GT(hits[i - 1].depth, hits[i].depth);

    // Off the small ones, only what covers the point.
    EXPECT_EQ(HitNames({360 + 120, 640}), (std::vector<std::string>{"high back", "low back"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(Raycasts, EachHitReportsItsObjectsLayerAndOnlyLiveTargetsAreHit) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& ui = MakeImage(canvas.gameObject(), "ui", {0, 0}, {400, 400});
    Image& other = MakeImage(canvas.gameObject(), "other", {0, 0}, {300, 300});
    // MakeImage puts its objects on the UI layer, as the result for "ui" shows, so this one is
    // moved away to tell the layers apart.
    other.gameObject().set_layer(0);
    // This image and the next two all cover the tested point, so only the cleared target flag, the
    // inactive object and the disabled component keep them out of the hits.
    Image& ghost = MakeImage(canvas.gameObject(), "not a target", {0, 0}, {300, 300});
    ghost.raycastTarget = false;
    Image& off = MakeImage(canvas.gameObject(), "inactive", {0, 0}, {300, 300});
    off.gameObject().SetActive(false);
    Image& disabled = MakeImage(canvas.gameObject(), "disabled", {0, 0}, {300, 300});
    disabled.set_enabled(false);
    Text& label = canvas.gameObject().CreateChild("label").AddComponent<Text>();
    label.text = "PLAY";
    label.color.a = 0;  // invisible graphics still catch the pointer
    label.rectTransform()->set_sizeDelta({200, 200});

    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"label", "other", "ui"}));
    EXPECT_EQ(hits[0].layer, 0);  // a child made by CreateChild keeps the default layer
    EXPECT_EQ(hits[1].layer, 0);
    EXPECT_EQ(hits[2].layer, Layers::NameToLayer("UI"));
    EXPECT_EQ(hits[2].graphic.Get(), &ui);
    // The module is the raycaster that produced the hit, here the one on the canvas.
    EXPECT_EQ(hits[2].module.Get(), canvas.gameObject().GetComponent<GraphicRaycaster>());
    // For an overlay canvas the world position is in screen pixels.
    EXPECT_NEAR(hits[2].worldPosition.x, 360, 1e-3f);

    // Every hit at a point changes layer with its object.
    other.gameObject().set_layer(Layers::NameToLayer("UI"));
    // Called just to refill hits; the layer is read at cast time, so the old results would not
    // show the change.
    HitNames({360, 640});
    EXPECT_EQ(hits[1].layer, 5);
}

TEST_F(Raycasts, ARaycasterSeesItsOwnCanvasOnlyAndACanvasWithoutOneIsNotHit) {
    Canvas& a = MakeCanvas("a", 1);
    Canvas& b = MakeCanvas("b", 2);
    GameObject& bare = world.CreateGameObject("bare");
    // This canvas has the highest order, so its image would come first if it could be hit; without
    // a raycaster it adds nothing.
    bare.AddComponent<Canvas>().sortingOrder = 3;
    MakeImage(a.gameObject(), "in a", {0, 0}, {100, 100});
    MakeImage(b.gameObject(), "in b", {0, 0}, {100, 100});
    MakeImage(bare, "in bare", {0, 0}, {100, 100});
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"in b", "in a"}));
    // Asking one raycaster directly skips the gathering across canvases, so "in b" is absent
    // although it lies in front at this point.
    auto onlyA = a.gameObject().GetComponent<GraphicRaycaster>()->RaycastAll({360, 640});
    ASSERT_EQ(onlyA.size(), 1u);
    EXPECT_EQ(onlyA[0].gameObject->name(), "in a");
}

TEST_F(Raycasts, RotatedElementsAreHitOnTheirOwnShape) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& diamond = MakeImage(canvas.gameObject(), "diamond", {0, 0}, {200, 200});
    diamond.transform().set_localEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the square reaches 100 * sqrt(2), about 141, along the screen axes, so
    // 130 is inside. The second point is about 134 from the centre towards a side that is only 100
    // away, though it lies within the unrotated 200 x 200 box.
    EXPECT_EQ(HitNames({360 + 130, 640}).size(), 1u);     // along a diagonal: inside
    EXPECT_TRUE(HitNames({360 + 95, 640 + 95}).empty());  // inside the box, outside the diamond
}

TEST_F(Raycasts, ACameraCanvasIsHitThroughItsCamera) {
    GameObject& camObject = world.CreateGameObject("ui camera");
    Camera& camera = camObject.AddComponent<Camera>();
    camObject.transform().set_position({0, 0, -10});
    Canvas& canvas = MakeCanvas("canvas");
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.set_worldCamera(&camera);
    // The camera stands at z -10 and looks along positive z, so the canvas plane lies at -10 + 5 =
    // -5, the depth expected of the hit below.
    canvas.planeDistance = 5;
    Image& image = MakeImage(canvas.gameObject(), "button", {0, 0}, {200, 100});
    image.rectTransform()->set_anchoredPosition({100, 0});

    EXPECT_EQ(HitNames({360 + 100, 640}), (std::vector<std::string>{"button"}));
    // The button is centred 100 to the right and spans x 360..560, so 350 is just outside its left
    // edge.
    EXPECT_TRUE(HitNames({360 - 10, 640}).empty());
    // The miss above emptied hits, so the cast is repeated before hits[0] is read.
    HitNames({360 + 100, 640});
    EXPECT_NEAR(hits[0].worldPosition.z, -5.0f, 1e-3f);
    // The drawn rect lands where it is hit.
    Frame();
    ASSERT_EQ(frame().ui.size(), 1u);
    // Looser than elsewhere, because these corners have passed through the camera's projection.
    EXPECT_NEAR(frame().ui[0].quad.corners[0].x, 360, 0.05f);
    EXPECT_NEAR(frame().ui[0].quad.corners[0].y, 590, 0.05f);
    EXPECT_NEAR(frame().ui[0].quad.corners[2].x, 560, 0.05f);
    EXPECT_NEAR(frame().ui[0].quad.corners[2].y, 690, 0.05f);
}

}  // namespace
