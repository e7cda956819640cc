#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/scene/Layers.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/TempFolder.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::TextGlyph;
using platform::sdl::WindowOptions;

namespace {

struct Rgba {
    int r, g, b, a;
};

// Small off-screen windows keep these fast; the golden test covers the full size.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 96;
        o.msaaSamples = 0;  // exact pixels
        std::string error;
        window = SdlWindowBackend::Create(o, error);
        if (!window)
            SKIP_OR_FAIL_WITHOUT_GL(error);
        frame.width = 64;
        frame.height = 96;
    }

    CameraView& AddCamera(CameraClear clear = CameraClear::SolidColor, Color background = Color::Black()) {
        CameraView& c = frame.cameras.emplace_back();
        c.position = {0, 0, -5};
        c.view = Matrix4x4::View(c.position, Quaternion::Identity());
        c.projection = Matrix4x4::Perspective(60, 64.0f / 96.0f, 0.3f, 100);
        c.clear = clear;
        c.background = background;
        return c;
    }
    DrawItem& AddBox(Vector3 at, Color color, float size = 1.0f) {
        DrawItem& d = frame.draws.emplace_back();
        d.mesh = box;
        d.world = Matrix4x4::TRS(at, Quaternion::Identity(), {size, size, size});
        d.material.color = color;
        d.material.unlit = true;
        d.boundsCenter = at;
        d.boundsRadius = 0.87f * size;
        return d;
    }
    UiDrawItem& AddQuad(float x, float y, float w, float h, Color color, TexturePtr texture = nullptr) {
        UiDrawItem& item = frame.ui.emplace_back();
        item.quad.corners[0] = {x, y};
        item.quad.corners[1] = {x + w, y};
        item.quad.corners[2] = {x + w, y + h};
        item.quad.corners[3] = {x, y + h};
        item.quad.uvs[0] = {0, 0};
        item.quad.uvs[1] = {1, 0};
        item.quad.uvs[2] = {1, 1};
        item.quad.uvs[3] = {0, 1};
        item.quad.color = color;
        item.quad.texture = std::move(texture);
        return item;
    }
    // Presents and reads back; pixels are addressed with the origin at the top left.
    void Draw() {
        window->Present(frame);
        int w = 0, h = 0;
        ASSERT_TRUE(window->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, 64);
        ASSERT_EQ(h, 96);
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static void ExpectNear(Rgba got, Rgba want, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    std::unique_ptr<SdlWindowBackend> window;
    RenderFrame frame;
    MeshPtr box = mesh::Box();
    std::vector<uint8_t> pixels;
};

// Writes one glyph per character, each a square of `pixelSize` from a white atlas page, in a row
// from the box's top left, or centred in the box.
class SquareText final : public platform::sdl::ITextSource {
public:
    SquareText() {
        page_.id = TextureData::NextId();
        page_.width = page_.height = 4;
        page_.rgba.assign(4 * 4 * 4, 255);
    }
    void Layout(const std::string& text, float pixelSize, const Rect& box, TextAlign align, bool, Color color,
                std::vector<TextGlyph>& out) override {
        float left = box.x, top = box.y;
        if (align == TextAlign::MiddleCenter) {
            left += (box.width - pixelSize * static_cast<float>(text.size())) * 0.5f;
            top += (box.height - pixelSize) * 0.5f;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            TextGlyph g;
            float x = left + pixelSize * static_cast<float>(i), y = top;
            g.corners[0] = {x, y};
            g.corners[1] = {x + pixelSize, y};
            g.corners[2] = {x + pixelSize, y + pixelSize};
            g.corners[3] = {x, y + pixelSize};
            g.uvs[0] = {0, 0}, g.uvs[1] = {1, 0}, g.uvs[2] = {1, 1}, g.uvs[3] = {0, 1};
            g.color = color;
            out.push_back(g);
        }
    }
    int pageCount() const override { return 1; }
    const TextureData& page(int) const override { return page_; }
    uint64_t revision() const override { return revision_; }
    void Tint(uint8_t r, uint8_t g, uint8_t b) {
        for (size_t i = 0; i < page_.rgba.size(); i += 4)
            page_.rgba[i] = r, page_.rgba[i + 1] = g, page_.rgba[i + 2] = b;
        ++revision_;
    }

private:
    TextureData page_;
    uint64_t revision_ = 1;
};

}  // namespace

TEST_F(GlRendererTest, CamerasClearAndDrawTheirViewportsInOrder) {
    AddCamera(CameraClear::SolidColor, {1, 0, 0, 1});
    CameraView& right = AddCamera(CameraClear::SolidColor, {0, 0, 1, 1});
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.projection = Matrix4x4::Perspective(60, 32.0f / 96.0f, 0.3f, 100);
    AddBox({0, 0, 0}, {0, 1, 0, 1}, 0.6f);
    Draw();
    // The left half keeps the first camera's clear around its box; the right half is the second's.
    ExpectNear(At(2, 2), {255, 0, 0, 255}, 2, "left background");
    ExpectNear(At(60, 2), {0, 0, 255, 255}, 2, "right background");
    ExpectNear(At(48, 48), {0, 255, 0, 255}, 2, "box in the right view");
    EXPECT_EQ(At(5, 90).a, 255);

    // A camera that does not clear draws over the one before it.
    frame.cameras[1].clear = CameraClear::Nothing;
    frame.cameras[1].viewport = {0, 0, 1, 1};
    frame.cameras[1].projection = frame.cameras[0].projection;
    frame.draws[0].world = Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {0.3f, 0.3f, 0.3f});
    Draw();
    ExpectNear(At(2, 2), {255, 0, 0, 255}, 2, "first camera's clear stays");
    ExpectNear(At(32, 48), {0, 255, 0, 255}, 2, "box");
}

TEST_F(GlRendererTest, CullingMaskLeavesOutOtherLayers) {
    CameraView& cam = AddCamera();
    DrawItem& d = AddBox({0, 0, 0}, {1, 1, 1, 1});
    d.layer = 8;
    cam.cullingMask = ~Layers::Mask(8);
    Draw();
    ExpectNear(At(32, 48), {0, 0, 0, 255}, 2, "culled");
    cam.cullingMask = Layers::Mask(8);
    Draw();
    ExpectNear(At(32, 48), {255, 255, 255, 255}, 2, "drawn");
    EXPECT_EQ(window->renderer().lastStats().meshDraws, 1);
}

TEST_F(GlRendererTest, TransparentDrawsBlendBackToFrontOverOpaqueOnes) {
    AddCamera(CameraClear::SolidColor, {0, 0, 0, 1});
    AddBox({0, 0, 2}, {0, 0, 1, 1}, 3.0f);  // opaque blue wall behind
    DrawItem& nearGlass = AddBox({0, 0, -1}, {1, 0, 0, 0.5f}, 0.5f);
    nearGlass.material.transparent = true;
    DrawItem& farGlass = AddBox({0, 0, 0}, {0, 1, 0, 0.5f}, 0.8f);
    farGlass.material.transparent = true;
    Draw();
    // Listed near first, drawn far first: red over (green over blue).
    Rgba c = At(32, 48);
    EXPECT_NEAR(c.r, 128, 6);
    EXPECT_NEAR(c.g, 64, 6);
    EXPECT_NEAR(c.b, 64, 6);
}

TEST_F(GlRendererTest, LightingFogAndTexturesShadeTheSurface) {
    AddCamera(CameraClear::SolidColor, {0, 0, 0, 1});
    DrawItem& lit = AddBox({0, 0, 0}, {1, 1, 1, 1});
    lit.material.unlit = false;
    frame.light.direction = {0, 0, 1};  // straight onto the face the camera sees
    frame.light.color = Color::White();
    frame.light.intensity = 0.5f;
    frame.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    Draw();
    int bright = At(32, 48).r;
    frame.light.direction = {0, 0, -1};  // from behind
    Draw();
    int dark = At(32, 48).r;
    EXPECT_GT(bright, dark + 60) << bright << " vs " << dark;
    EXPECT_GT(dark, 20) << "ambient keeps the shadow side coloured";

    // Linear fog: past its end the surface is the fog colour.
    lit.material.unlit = true;
    frame.fog.enabled = true;
    frame.fog.color = {0, 1, 1, 1};
    frame.fog.start = 1;
    frame.fog.end = 3;
    Draw();
    ExpectNear(At(32, 48), {0, 255, 255, 255}, 2, "fogged");
    frame.fog.end = 1000;
    frame.fog.start = 999;
    Draw();
    ExpectNear(At(32, 48), {255, 255, 255, 255}, 2, "before the fog");

    // A texture multiplies the colour.
    auto tex = std::make_shared<TextureData>();
    tex->id = TextureData::NextId();
    tex->width = tex->height = 2;
    tex->rgba = {255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255};
    frame.fog.enabled = false;
    lit.material.texture = tex;
    lit.material.color = {1, 1, 0.5f, 1};
    Draw();
    ExpectNear(At(32, 48), {255, 128, 0, 255}, 3, "textured");
}

TEST_F(GlRendererTest, SkyClearsToAGradientFromHorizonToTop) {
    CameraView& cam = AddCamera(CameraClear::Sky);
    cam.skyTop = {0, 0, 1, 1};
    cam.skyHorizon = {1, 1, 1, 1};
    Draw();
    // The camera looks at the horizon: the middle is horizon-white, the top bluer.
    Rgba middle = At(32, 48), top = At(32, 1);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(top.r, middle.r - 60);
    EXPECT_GT(top.b, 240);
}

TEST_F(GlRendererTest, CanvasQuadsAreInTopLeftPixelsAndBlend) {
    AddCamera(CameraClear::SolidColor, {0, 0, 0, 1});
    AddQuad(4, 4, 16, 16, {1, 0, 0, 1});
    AddQuad(12, 12, 16, 16, {1, 1, 1, 0.5f});
    auto tex = std::make_shared<TextureData>();
    tex->id = TextureData::NextId();
    tex->width = 1, tex->height = 1;
    tex->rgba = {0, 255, 0, 255};
    AddQuad(40, 70, 20, 20, Color::White(), tex);
    Draw();
    ExpectNear(At(6, 6), {255, 0, 0, 255}, 2, "first quad");
    ExpectNear(At(16, 16), {255, 128, 128, 255}, 3, "half white over red");
    ExpectNear(At(24, 24), {128, 128, 128, 255}, 3, "half white over black");
    ExpectNear(At(50, 80), {0, 255, 0, 255}, 2, "textured quad near the bottom");
    ExpectNear(At(50, 10), {0, 0, 0, 255}, 2, "nothing at the top right");

    // The canvas keeps its own pixel size when the window is bigger: it is stretched over it.
    frame.width = 32;
    frame.height = 48;
    frame.ui.clear();
    AddQuad(0, 0, 16, 24, {1, 1, 0, 1});
    Draw();
    ExpectNear(At(30, 46), {255, 255, 0, 255}, 2, "stretched quad");
    ExpectNear(At(34, 50), {0, 0, 0, 255}, 2, "outside it");
}

TEST_F(GlRendererTest, TextsAreDrawnThroughTheTextSource) {
    auto text = std::make_shared<SquareText>();
    window->SetTextSource(text);
    AddCamera(CameraClear::SolidColor, {0, 0, 0, 1});
    UiDrawItem& item = frame.ui.emplace_back();
    item.kind = UiDrawItem::Kind::Text;
    item.text.text = "ab";
    item.text.rect = {8, 8, 40, 20};
    item.text.fontSize = 10;
    item.text.color = {0, 1, 0, 1};
    item.text.align = TextAlign::UpperLeft;
    Draw();
    ExpectNear(At(10, 10), {0, 255, 0, 255}, 2, "first glyph");
    ExpectNear(At(25, 10), {0, 255, 0, 255}, 2, "second glyph");
    ExpectNear(At(32, 10), {0, 0, 0, 255}, 2, "after the text");
    EXPECT_EQ(window->renderer().lastStats().glyphs, 2);

    // New atlas pixels are uploaded when the revision changes.
    text->Tint(255, 0, 0);
    item.text.color = Color::White();
    Draw();
    ExpectNear(At(10, 10), {255, 0, 0, 255}, 2, "re-uploaded page");

    // A world text faces the camera, centred on its origin.
    frame.ui.clear();
    WorldTextItem& w = frame.worldTexts.emplace_back();
    w.text = "x";
    w.world = Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), Vector3::One());
    w.size = 1.0f;
    w.color = Color::White();
    w.layer = 3;
    Draw();
    // One em square around the origin: 1 × 1 units, seen from 5 units away.
    ExpectNear(At(32, 48), {255, 0, 0, 255}, 2, "world text");
    ExpectNear(At(32, 20), {0, 0, 0, 255}, 2, "above it");
    frame.cameras[0].cullingMask = ~Layers::Mask(3);
    Draw();
    ExpectNear(At(32, 48), {0, 0, 0, 255}, 2, "culled by layer");
}

TEST_F(GlRendererTest, MalformedMeshesAreSkippedWithAnError) {
    AddCamera(CameraClear::SolidColor, {0, 0, 0, 1});
    auto bad = std::make_shared<MeshData>(*box);
    bad->id = MeshData::NextId();
    bad->indices.push_back(9999);
    bad->indices.push_back(0);
    bad->indices.push_back(1);
    bad->normals.clear();  // missing normals alone are fine: they default to up
    DrawItem& d = AddBox({0, 0, 0}, {1, 1, 1, 1});
    d.mesh = bad;
    Log::Capture capture;
    Draw();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "out of range"));
    ExpectNear(At(32, 48), {0, 0, 0, 255}, 2, "nothing drawn");
    // An index range past the end is clamped, not read out of bounds.
    d.mesh = box;
    d.indexStart = 30;
    d.indexCount = 1000;
    Draw();
    EXPECT_EQ(window->renderer().lastStats().meshDraws, 1);
}

TEST_F(GlRendererTest, GpuCopiesAreReleasedWhenUnused) {
    AddCamera();
    AddBox({0, 0, 0}, {1, 1, 1, 1});
    MeshPtr temporary = mesh::Sphere(0.5f, 8, 4);
    frame.draws.back().mesh = temporary;
    Draw();
    EXPECT_EQ(window->renderer().cache().meshCount(), 1u);
    // Dropped by its owner: gone at the next sweep.
    frame.draws.clear();
    temporary.reset();
    for (int i = 0; i < 60; ++i)
        window->Present(frame);
    EXPECT_EQ(window->renderer().cache().meshCount(), 0u);
    // Still alive but not drawn for a while: released too.
    AddBox({0, 0, 0}, {1, 1, 1, 1});
    window->Present(frame);
    EXPECT_EQ(window->renderer().cache().meshCount(), 1u);
    frame.draws.clear();
    for (int i = 0; i < platform::sdl::gl::GlResourceCache::kIdleFrames + 60; ++i)
        window->Present(frame);
    EXPECT_EQ(window->renderer().cache().meshCount(), 0u);
}

TEST_F(GlRendererTest, ScreenshotsAndResizing) {
    std::vector<uint8_t> none;
    int w = 0, h = 0;
    EXPECT_FALSE(window->ReadPixels(none, w, h)) << "nothing presented yet";
    std::string error;
    engine::fixture::TempFolder dir("frimble-gl-test-");
    std::string path = (dir / "shot.png").string();
    EXPECT_FALSE(WriteScreenshot(*window, path, error));

    AddCamera(CameraClear::SolidColor, {0, 0.5f, 1, 1});
    window->Present(frame);
    ASSERT_TRUE(WriteScreenshot(*window, path, error)) << error;
    TextureData shot;
    ASSERT_TRUE(LoadPng(path, shot, error)) << error;
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.height, 96);
    EXPECT_NEAR(shot.rgba[2], 255, 1);

    window->Resize(100, 50);
    EXPECT_EQ(window->Width(), 100);
    EXPECT_EQ(window->Height(), 50);
    window->Present(frame);
    ASSERT_TRUE(window->ReadPixels(none, w, h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
}

TEST(SdlWindowBackend, NoVideoMeansNoBackendAndAReason) {
    // Every window backend shuts video down again when it goes, so nothing may have left it up.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a window backend of an earlier test left SDL video up";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    std::string error;
    WindowOptions options;
    std::unique_ptr<IWindowBackend> window = platform::sdl::CreateWindowBackend(options, error);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot start SDL video"), std::string::npos) << error;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The two-slot masked look on a box facing the camera: input 0 hides it and 1 shows all of it;
// half-way up (direction 0, mask over the box's height) the lower part shows and the top does not;
// the blend picks slot 0 or slot 1.
TEST_F(GlRendererTest, ATwoSlotMaskedBoxIsRevealedAlongItsMaskAndBlendsItsSlots) {
    struct Case {
        const char* what;
        float input;
        float blend;
        Rgba low, high;  // near the bottom and near the top of the box
    } cases[] = {
        {"hidden", 0.0f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}},
        {"shown, slot 0", 1.0f, 0.0f, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"shown, slot 1", 1.0f, 1.0f, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"half way", 0.5f, 0.0f, {255, 0, 0, 255}, {0, 0, 0, 255}},
    };
    AddCamera();
    DrawItem& box = AddBox({0, 0, 0}, {1, 0, 0, 1}, 3.0f);
    for (const Case& c : cases) {
        SlotMaskParams& mask = box.material.slotMask;
        mask.enabled = true;
        mask.color1 = {0, 0, 1, 1};
        mask.maskMin = -0.5f;
        mask.maskMax = 0.5f;
        mask.maskInput = c.input;
        mask.slotBlend = c.blend;
        Draw();
        // The box covers the middle of the window; rows 10 % from its bottom and top edges.
        ExpectNear(At(32, 62), c.low, 8, c.what);
        ExpectNear(At(32, 34), c.high, 8, c.what);
    }
}
