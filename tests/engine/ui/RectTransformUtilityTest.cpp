/*
 * Converts screen and world points into a rect's space and back, first on an overlay canvas, then
 * on a camera canvas, then from the scene through the main camera. The functions return false when
 * the point cannot be carried over, so success is asserted before the output is read. A null
 * camera goes with an overlay, whose world coordinates are the screen's pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class ScreenToRect : public uitest::UiFixture {
protected:
    // The window is 0.75 pixels per unit, which makes a mix-up of pixels and canvas units show in
    // the numbers.
    ScreenToRect() : uitest::UiFixture(540, 960) {}
};

TEST_F(ScreenToRect, OverlayScreenPointsLandInTheRectsLocalSpace) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& target = MakeImage(canvas.gameObject(), "coin end", {0, 0}, {100, 100});
    RectTransform& rect = *target.rectTransform();
    rect.set_anchorMin({0, 1});
    rect.set_anchorMax({0, 1});
    rect.set_anchoredPosition({100, -100});  // centre at (75, 885) on a 540 x 960 screen

    Vector2 local;
    // The result is measured from the rect's pivot, so its own centre gives zero.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {75, 885}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {90, 870}, nullptr, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);  // 15 pixels at 0.75 pixels per unit
    EXPECT_NEAR(local.y, -20, 1e-3f);
    // The 100-unit square covers 75 pixels, x 37.5..112.5 around 75, so 90 is inside and 200 is
    // not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {90, 870}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {200, 870}, nullptr));

    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {90, 870}, nullptr, world));
    EXPECT_NEAR(world.x, 90, 1e-3f);  // an overlay's world is the screen
    EXPECT_NEAR(world.y, 870, 1e-3f);
    // The way back: without a camera, the rect's world position is already its screen point.
    Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, rect.transform().position());
    EXPECT_NEAR(back.x, 75, 1e-3f);
    EXPECT_NEAR(back.y, 885, 1e-3f);
}

TEST_F(ScreenToRect, ACameraCanvasMissesWhenItsPlaneIsBehindTheCamera) {
    GameObject& camObject = world.CreateGameObject("ui camera");
    Camera& camera = camObject.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("canvas");
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.set_worldCamera(&camera);
    canvas.planeDistance = 10;
    // The canvas's own rect has its pivot at the centre of the screen, (270, 480), so the local x
    // below is 54 / 0.75 = 72.
    RectTransform& rect = *canvas.rectTransform();

    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270 + 54, 480}, &camera, local));
    EXPECT_NEAR(local.x, 72, 1e-2f);  // 54 pixels at 0.75 pixels per unit
    EXPECT_NEAR(local.y, 0, 1e-2f);

    // Seen from a camera beside the first one but looking the other way, the plane is behind.
    GameObject& backObject = world.CreateGameObject("back camera");
    Camera& back = backObject.AddComponent<Camera>();
    backObject.transform().set_eulerAngles({0, 180, 0});
    // The canvas still hangs before the first camera; the camera passed in only decides the ray.
    // This ray runs towards negative z, never meets the plane at z 10, and the call returns false.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 480}, &back, local));
}

TEST_F(ScreenToRect, AWorldPointIsCarriedOntoTheCanvasThroughTheMainCamera) {
    GameObject& camObject = world.CreateGameObject("main camera");
    // The short overloads below are given no camera and find this one by its tag.
    camObject.set_tag("MainCamera");
    Camera& mainCamera = camObject.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("canvas");
    // As large as the canvas and centred on it, so the panel's local origin is the centre of the
    // screen.
    Image& panel = MakeImage(canvas.gameObject(), "panel", {0, 0}, {720, 1280});
    RectTransform& rect = *panel.rectTransform();

    // Straight ahead of the camera: the screen centre, the panel's centre.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::WorldToLocalPointInRectangle(rect, {0, 0, 10}, local));
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
    Vector3 onCanvas;
    Vector3 up{0, 2, 10};
    ASSERT_TRUE(RectTransformUtility::WorldToWorldPointInRectangle(rect, up, onCanvas));
    // On an overlay the carried point should equal the camera's own projection, so that serves as
    // the expected value. Being above the camera's axis, the point also has to land above the
    // middle, 480.
    Vector3 screen = mainCamera.WorldToScreenPoint(up);
    EXPECT_NEAR(onCanvas.x, screen.x, 1e-2f);
    EXPECT_NEAR(onCanvas.y, screen.y, 1e-2f);
    EXPECT_GT(onCanvas.y, 480);
    // Behind the camera there is nothing to carry.
    EXPECT_FALSE(RectTransformUtility::WorldToLocalPointInRectangle(rect, {0, 0, -10}, local));
    // The longer overload takes its cameras from the caller and does not fall back to the main
    // one, so nulls fail even for a point in plain view.
    EXPECT_FALSE(
        RectTransformUtility::WorldToLocalPointInRectangle(rect, {0, 0, 10}, nullptr, nullptr, local));
}

}  // namespace
