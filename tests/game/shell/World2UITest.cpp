/*
 * Checks two conversions with cameras and canvases in a 540 x 960 interface world: World2UI, from
 * a world point to a position on a canvas, and Screen2UI, from a screen point to the local space
 * of a rect. Overlay canvases are used with a null interface camera. Camera canvases are given a
 * camera that looks away from them, which must yield zero.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/shell/extensions/VectorUIExtension.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class World2UITest : public uitest::UiFixture {
protected:
    World2UITest() : uitest::UiFixture(540, 960) {}
};

TEST_F(World2UITest, AWorldPointLandsWhereTheInterfaceSeesItsScreenPoint) {
    GameObject& camObject = world.CreateGameObject("main camera");
    Camera& worldCamera = camObject.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rect = *canvas.rectTransform();

    // Straight ahead: the middle of the screen, which is where an overlay canvas's world puts it.
    Vector3 middle = frimble::VectorExtension::World2UI({0, 0, 10}, &worldCamera, rect, nullptr);
    // The middle is half the fixture's screen: 540 / 2 = 270 and 960 / 2 = 480.
    EXPECT_NEAR(middle.x, 270, 1e-2f);
    EXPECT_NEAR(middle.y, 480, 1e-2f);
    Vector3 up{0, 2, 10};
    // The expected value comes from the camera itself, so the test needs no field of view. On an
    // overlay canvas one world unit is one pixel, hence the result must equal the screen point.
    Vector3 screen = worldCamera.WorldToScreenPoint(up);
    Vector3 onCanvas = frimble::VectorExtension::World2UI(up, &worldCamera, rect, nullptr);
    EXPECT_NEAR(onCanvas.x, screen.x, 1e-2f);
    EXPECT_NEAR(onCanvas.y, screen.y, 1e-2f);

    // Seen by an interface camera facing away from a camera canvas, the plane is never met.
    Canvas& cameraCanvas = MakeCanvas("camera canvas");
    GameObject& uiObject = world.CreateGameObject("ui camera");
    Camera& uiCamera = uiObject.AddComponent<Camera>();
    cameraCanvas.renderMode = RenderMode::ScreenSpaceCamera;
    cameraCanvas.set_worldCamera(&uiCamera);
    cameraCanvas.planeDistance = 10;
    GameObject& backObject = world.CreateGameObject("back camera");
    Camera& back = backObject.AddComponent<Camera>();
    // Half a turn about y makes this camera look away from the plane 10 units in front of
    // uiCamera, so a ray from it has nothing to hit.
    backObject.transform().set_eulerAngles({0, 180, 0});
    Vector3 missed =
        frimble::VectorExtension::World2UI({0, 0, 10}, &worldCamera, *cameraCanvas.rectTransform(), &back);
    // A miss gives exactly zero, so no tolerance is needed.
    EXPECT_EQ(missed, Vector3::Zero());
}

TEST_F(World2UITest, AScreenPointIsGivenInTheRectsLocalSpace) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& target = MakeImage(canvas.gameObject(), "coin end", {0, 0}, {100, 100});
    RectTransform& rect = *target.rectTransform();
    // Both anchors at (0, 1) pin the rect to the top left corner. At 0.75 pixels per unit, 100
    // units are 75 pixels, which puts the centre at x = 75 and y = 960 - 75 = 885.
    rect.set_anchorMin({0, 1});
    rect.set_anchorMax({0, 1});
    rect.set_anchoredPosition({100, -100});  // centre at (75, 885) on a 540 x 960 screen

    // The point is 90 - 75 = 15 pixels right of the centre and 885 - 870 = 15 below it. Local y
    // grows upwards, so its result is negative.
    Vector2 local = frimble::VectorExtension::Screen2UI({90, 870}, rect, nullptr);
    EXPECT_NEAR(local.x, 20, 1e-3f);  // 15 pixels at 0.75 pixels per unit
    EXPECT_NEAR(local.y, -20, 1e-3f);

    GameObject& backObject = world.CreateGameObject("back camera");
    Camera& back = backObject.AddComponent<Camera>();
    backObject.transform().set_eulerAngles({0, 180, 0});
    Canvas& cameraCanvas = MakeCanvas("camera canvas");
    cameraCanvas.renderMode = RenderMode::ScreenSpaceCamera;
    GameObject& uiObject = world.CreateGameObject("ui camera");
    cameraCanvas.set_worldCamera(&uiObject.AddComponent<Camera>());
    cameraCanvas.planeDistance = 10;
    // The point is the middle of the screen, so the zero comes from the way the camera faces and
    // not from a point off the canvas.
    EXPECT_EQ(frimble::VectorExtension::Screen2UI({270, 480}, *cameraCanvas.rectTransform(), &back),
              Vector2::Zero());
}

}  // namespace
