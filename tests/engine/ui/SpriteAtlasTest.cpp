#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

using namespace engine;

namespace {

TexturePtr Page(int w, int h) {
    auto t = std::make_shared<TextureData>();
    t->width = w;
    t->height = h;
    t->rgba.assign(static_cast<size_t>(w * h * 4), 255);
    return t;
}

TEST(SpriteAtlas, BuildsNamedSpritesWithTheirRectsUvsAndPivots) {
    auto atlas = SpriteAtlas::Load("SpriteAtlas_NormalUI", "NormalUI", Page(256, 128), R"({
        "texture": "SpriteAtlas_NormalUI.png",
        "sprites": [
            {"name": "1an_yin1", "x": 0, "y": 0, "w": 64, "h": 64},
            {"name": "pifu3", "x": 64, "y": 32, "w": 128, "h": 96, "px": 0.5, "py": 0},
            {"name": "coin", "x": 192, "y": 0, "w": 64, "h": 64, "pivotX": 0.25, "pivotY": 1}
        ]})");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "SpriteAtlas_NormalUI");
    EXPECT_EQ(atlas->tag(), "NormalUI");
    EXPECT_EQ(atlas->textureFile(), "SpriteAtlas_NormalUI.png");
    EXPECT_EQ(atlas->spriteCount(), 3);
    SpritePtr pifu = atlas->GetSprite("pifu3");
    ASSERT_TRUE(pifu);
    EXPECT_EQ(pifu->name, "pifu3");
    EXPECT_EQ(pifu->texture, atlas->texture());
    EXPECT_EQ(pifu->rect, (Rect{64, 32, 128, 96}));
    EXPECT_EQ(pifu->uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(pifu->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(atlas->GetSprite("1an_yin1")->pivot, (Vector2{0.5f, 0.5f}));
    // The pipeline's own key names.
    EXPECT_EQ(atlas->GetSprite("coin")->pivot, (Vector2{0.25f, 1}));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
}

TEST(SpriteAtlas, BadEntriesAreReportedAndSkippedTheRestSurvives) {
    Log::Capture capture;
    auto atlas = SpriteAtlas::Load("atlas", "tag", Page(64, 64), R"({"texture": "a.png", "sprites": [
        {"name": "good", "x": 0, "y": 0, "w": 32, "h": 32},
        {"x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "no size", "x": 0, "y": 0},
        {"name": "outside", "x": 40, "y": 40, "w": 32, "h": 32},
        {"name": "good", "x": 32, "y": 32, "w": 32, "h": 32},
        "not an object"
    ]})");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 1);
    EXPECT_EQ(atlas->GetSprite("good")->rect, (Rect{0, 0, 32, 32}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 1 has no name"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'no size'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'outside' lies outside"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "names sprite 'good' twice"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 5 has no name"));
}

TEST(SpriteAtlas, AnUnreadableIndexOrNoTextureGivesNoAtlas) {
    Log::Capture capture;
    EXPECT_EQ(SpriteAtlas::Load("a", "t", Page(8, 8), "{not json"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("b", "t", Page(8, 8), R"({"sprites": 3})"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("c", "t", Page(8, 8), "[]"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("d", "t", nullptr, R"({"sprites": []})"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'a' can not be read"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no \"sprites\" array"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'d' has no texture"));
    auto whole = MakeSprite("splash", Page(30, 20));
    EXPECT_EQ(whole->rect, (Rect{0, 0, 30, 20}));
    EXPECT_EQ(whole->uvRect(), (Rect{0, 0, 1, 1}));
}

}  // namespace
