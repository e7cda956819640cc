// Canvas elements as the GL backend draws them: sprites cut from an atlas page, group alpha in the
// blend, fills, the scaler's mapping onto the window, and the fixture's start screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "testing/engine/FixtureScene.h"
#include "testing/engine/GlRequirement.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

struct Rgba {
    int r, g, b, a;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

bool Near(const Rgba& c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class CanvasPicture : public ::testing::Test {
protected:
    // An off-screen window without multisampling (exact pixels) and a world drawing into it, with
    // a camera that clears to black.
    bool Open(int width, int height) {
        WindowOptions o;
        o.offscreen = true;
        o.resizable = false;
        o.width = width;
        o.height = height;
        o.msaaSamples = 0;
        o.systemFont = false;
        std::string error;
        window = SdlWindowBackend::Create(o, error);
        if (!window) {
            glError = error;
            return false;
        }
        world = std::make_unique<World>(window.get());
        world->Service<RenderService>();
        Camera& camera = world->CreateGameObject("Camera").AddComponent<Camera>();
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = Color::Black();
        return true;
    }

    // A root overlay canvas authored at 720 x 1280.
    GameObject& MakeCanvas() {
        GameObject& go = world->CreateGameObject("Canvas");
        go.AddComponent<Canvas>();
        go.AddComponent<CanvasScaler>();
        return go;
    }

    // An element under `parent`, its anchors and pivot at `anchor`, `size` canvas units.
    static Image& MakeImage(GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                            Color color = Color::White()) {
        GameObject& go = parent.CreateChild("Image");
        Image& image = go.AddComponent<Image>();
        RectTransform& rect = *image.rectTransform();
        rect.set_anchorMin(anchor);
        rect.set_anchorMax(anchor);
        rect.set_pivot(anchor);
        rect.set_sizeDelta(size);
        rect.set_anchoredPosition(position);
        image.color = color;
        return image;
    }

    void Draw() {
        world->Step(1.0f / 60.0f);
        ASSERT_TRUE(window->ReadPixels(pixels, width, height));
    }
    // Origin at the top left.
    Rgba At(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<SdlWindowBackend> window;
    std::unique_ptr<World> world;
    std::string glError;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

#define OPEN_OR_SKIP(w, h) \
    if (!Open(w, h))       \
        SKIP_OR_FAIL_WITHOUT_GL(glError);

// A 16 x 8 page: magenta on the left half, and on the right half a sprite of four coloured
// quadrants (red, green above; blue, white below).
TexturePtr QuadrantPage() {
    auto page = std::make_shared<TextureData>();
    page->id = TextureData::NextId();
    page->width = 16;
    page->height = 8;
    page->rgba.resize(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &page->rgba[static_cast<size_t>(y * 16 + x) * 4];
            Rgba c = x < 8   ? Rgba{255, 0, 255, 255}
                     : y < 4 ? (x < 12 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                             : (x < 12 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
            p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g),
            p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
        }
    return page;
}

}  // namespace

TEST_F(CanvasPicture, SpritesShowTheirOwnRectOfThePageUpright) {
    OPEN_OR_SKIP(180, 320);  // a quarter of the reference canvas: 4 units a pixel
    auto atlas = SpriteAtlas::Load("test", "test", QuadrantPage(),
                                   R"({"sprites": [{"name": "quadrants", "x": 8, "y": 0, "w": 8, "h": 8}]})");
    ASSERT_NE(atlas, nullptr);
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {0.5f, 0.5f}, {0, 0}, {320, 320});  // 80 x 80 pixels, centred
    image.sprite = atlas->GetSprite("quadrants");
    Draw();
    // Quadrant centres, 20 pixels in from the image's corners at (50, 120)-(130, 200).
    EXPECT_TRUE(Near(At(70, 140), 255, 0, 0)) << At(70, 140);
    EXPECT_TRUE(Near(At(110, 140), 0, 255, 0)) << At(110, 140);
    EXPECT_TRUE(Near(At(70, 180), 0, 0, 255)) << At(70, 180);
    EXPECT_TRUE(Near(At(110, 180), 255, 255, 255)) << At(110, 180);
    // The page's other half shows nowhere but in the outermost half texel (5 pixels here), where
    // linear filtering reaches across the rect's edge; the atlas packer extrudes edges for that.
    for (int x = 56; x < 124; ++x)
        for (int y : {126, 194}) {
            Rgba c = At(x, y);
            ASSERT_FALSE(c.r > 100 && c.b > 100 && c.g < 60) << "magenta at " << x << ", " << y << ": " << c;
        }
    EXPECT_TRUE(Near(At(45, 160), 0, 0, 0)) << "outside the image";
}

TEST_F(CanvasPicture, GroupAlphaFadesTheBlendOfEverythingBelow) {
    OPEN_OR_SKIP(180, 320);
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {0.5f, 0.5f}, {0, 0}, {720, 1280}, {1, 0, 0, 1});  // red behind everything
    Image& half = MakeImage(canvas, {0, 1}, {0, 0}, {360, 640});
    half.gameObject().AddComponent<CanvasGroup>().set_alpha(0.5f);
    // A quarter: its own group at 0.5 under the half group, and the image's own alpha is 1.
    Image& quarter = MakeImage(half.gameObject(), {1, 0}, {360, -640}, {360, 640});
    quarter.gameObject().AddComponent<CanvasGroup>().set_alpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(At(45, 80), 255, 128, 128)) << At(45, 80);    // white at 0.5 over red
    EXPECT_TRUE(Near(At(135, 240), 255, 64, 64)) << At(135, 240);  // white at 0.25 over red
    EXPECT_TRUE(Near(At(135, 80), 255, 0, 0)) << At(135, 80);
}

TEST_F(CanvasPicture, FillsDrawOnlyTheirPart) {
    OPEN_OR_SKIP(180, 320);
    GameObject& canvas = MakeCanvas();
    // Three 80 x 80 pixel images down the middle: a bar along x, one along y, a clock sweep.
    Image* images[3];
    for (int i = 0; i < 3; ++i) {
        images[i] = &MakeImage(canvas, {0.5f, 1}, {0, -40.0f - 400.0f * static_cast<float>(i)}, {320, 320});
        images[i]->type = Image::Type::Filled;
    }
    images[0]->fillMethod = Image::FillMethod::Horizontal;
    images[0]->fillOrigin = Image::Right;
    images[0]->set_fillAmount(0.5f);
    images[1]->fillMethod = Image::FillMethod::Vertical;
    images[1]->fillOrigin = Image::Bottom;
    images[1]->set_fillAmount(0.25f);
    images[2]->fillMethod = Image::FillMethod::Radial360;
    images[2]->fillOrigin = Image::Radial360Top;
    images[2]->fillClockwise = true;
    images[2]->set_fillAmount(0.25f);
    Draw();
    // Each image spans x 50..130; their tops are at y 10, 110, 210.
    auto lit = [&](int x, int y) { return At(x, y).r > 200; };
    EXPECT_FALSE(lit(70, 50));  // horizontal from the right: only the right half
    EXPECT_TRUE(lit(110, 50));
    EXPECT_FALSE(lit(90, 165));  // vertical from the bottom: only the lowest quarter
    EXPECT_TRUE(lit(90, 185));
    EXPECT_TRUE(lit(110, 230));  // the sweep from twelve o'clock to three: the top right quadrant
    EXPECT_FALSE(lit(70, 230));
    EXPECT_FALSE(lit(70, 270));
    EXPECT_FALSE(lit(110, 270));
}

// On a phone taller than 9:16 the canvas grows taller: what is anchored to the top stays at the
// top of the window, what is anchored to the bottom at its bottom, at the same scale.
TEST_F(CanvasPicture, TheScalerKeepsAnchoredElementsAtTheWindowsEdges) {
    OPEN_OR_SKIP(180, 390);
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {0, 1}, {0, 0}, {80, 80});
    MakeImage(canvas, {1, 0}, {0, 0}, {80, 80});
    Draw();
    // 720 units over 180 pixels: 20 x 20 pixel squares in the top left and bottom right corners.
    EXPECT_TRUE(Near(At(0, 0), 255, 255, 255));
    EXPECT_TRUE(Near(At(19, 19), 255, 255, 255));
    EXPECT_TRUE(Near(At(20, 19), 0, 0, 0));
    EXPECT_TRUE(Near(At(19, 20), 0, 0, 0));
    EXPECT_TRUE(Near(At(179, 389), 255, 255, 255));
    EXPECT_TRUE(Near(At(160, 370), 255, 255, 255));
    EXPECT_TRUE(Near(At(159, 370), 0, 0, 0));
    EXPECT_TRUE(Near(At(160, 369), 0, 0, 0));
}

namespace {

// The start button's middle, the atlas's orange button or the plain orange that stands for it.
bool Orange(const Rgba& c) {
    return c.r > 220 && c.g > 110 && c.g < 200 && c.b < 90;
}

}  // namespace

// The start screen on a tall phone: the coin counter at the top, the button at the bottom edge.
TEST_F(CanvasPicture, TheFixturesStartScreenFollowsTheWindowsEdges) {
    OPEN_OR_SKIP(540, 1170);
    fixture::FixtureScene scene(*world);
    std::printf("[ variant  ] %s\n", scene.canvasVariant().c_str());
    EXPECT_GT(scene.canvasElementCount(), 10);
    Draw();
    // 0.75 pixels a unit: the button's centre 220 units above the bottom, the coin's 75 below the top.
    EXPECT_TRUE(Orange(At(200, 1170 - 165))) << At(200, 1170 - 165);
    Rgba coin = At(51 - 25, 56);
    EXPECT_TRUE(coin.r > 200 && coin.g > 140 && coin.b < 100) << coin;
}

TEST_F(CanvasPicture, WithoutTheAtlasTheFixtureDrawsPlainColoursAndSaysSo) {
    OPEN_OR_SKIP(540, 960);
    fixture::FixtureOptions options;
    options.assetRoots = AssetRoots{};  // nowhere to look
    fixture::FixtureScene scene(*world, options);
    EXPECT_FALSE(scene.usesAtlas());
    EXPECT_NE(scene.canvasVariant().find("plain colours"), std::string::npos) << scene.canvasVariant();
    Draw();
    EXPECT_TRUE(Orange(At(200, 960 - 165))) << At(200, 960 - 165);
}
