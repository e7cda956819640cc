/*
 * Checks how a screen size becomes a canvas scale factor, and how the canvas size follows as the
 * screen size divided by that factor. The first test goes through a window, a world and a canvas,
 * the second asks a bare scaler directly, and the third leaves out the scaler and the window. No
 * frame is drawn, so the values must be right as soon as they are read.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    float factor;
    Vector2 canvasSize;
};

// Expand takes the smaller of width / 720 and height / 1280. On 1536 x 2048 these are 2.133 and
// 1.6, so the factor is 1.6 and the canvas 960 x 1280: the spare room goes to the width and
// nothing of the reference is cut.
TEST(CanvasScaler, ExpandKeepsTheWholeReferenceCanvasOnEveryPortraitScreen) {
    const ScreenCase cases[] = {
        {"reference", 720, 1280, 1.0f, {720, 1280}},
        {"desktop window", 540, 960, 0.75f, {720, 1280}},
        {"tall phone: width governs", 1080, 2340, 1.5f, {720, 1560}},
        {"tablet: height governs", 1536, 2048, 1.6f, {960, 1280}},
        {"landscape window", 1280, 720, 0.5625f, {2275.5555f, 1280}},
    };
    for (const ScreenCase& c : cases) {
        // Declared before the world, which holds its address, so that it is destroyed after it.
        uitest::FakeWindow window(c.width, c.height);
        World world(&window);
        GameObject& go = world.CreateGameObject("canvas");
        Canvas& canvas = go.AddComponent<Canvas>();
        go.AddComponent<CanvasScaler>();
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f) << c.name;
        EXPECT_NEAR(canvas.canvasSize().x, c.canvasSize.x, 1e-2f) << c.name;
        EXPECT_NEAR(canvas.canvasSize().y, c.canvasSize.y, 1e-2f) << c.name;
        EXPECT_NEAR(canvas.rectTransform()->width(), c.canvasSize.x, 1e-2f) << c.name;
    }
}

TEST(CanvasScaler, OtherModes) {
    CanvasScaler scaler;
    Vector2 tall{1080, 2340};
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // At 0 the width decides, 1080 / 720 = 1.5, and at 1 the height, 2340 / 1280 = 1.828. Halfway
    // gives sqrt(1.5 x 1.828), about 1.656.
    scaler.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(tall), 1.5f);
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(tall), 2340.0f / 1280.0f);
    scaler.matchWidthOrHeight = 0.5f;  // geometric mean of the two
    EXPECT_NEAR(scaler.ScaleFactorFor(tall), std::sqrt(1.5f * 2340.0f / 1280.0f), 1e-4f);
    // Shrink takes the larger ratio, the opposite of Expand.
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(tall), 2340.0f / 1280.0f);
    // From here the screen size and the match mode no longer count, and the fixed factor is
    // returned as it is.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(tall), 2.0f);
}

TEST(CanvasScaler, WithoutAScalerACanvasUsesItsOwnFactorAndWithoutAWindowTheDefaultScreen) {
    World world;
    GameObject& go = world.CreateGameObject("canvas");
    Canvas& canvas = go.AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(canvas.canvasSize(), (Vector2{540, 960}));
    // Doubling the factor halves the canvas: 540 x 960 becomes 270 x 480.
    canvas.set_scaleFactor(2);
    EXPECT_EQ(canvas.canvasSize(), (Vector2{270, 480}));
}

}  // namespace
