/*
 * Checks how a sprite atlas is built from a page texture and a JSON index, and how one sprite's
 * pixels are cut out of that page. SpriteAtlas::Load takes both page and index,
 * SpriteAtlasIndex::Parse sees the index alone, and CopySpritePixels gets the page with a single
 * rect. Parse therefore lets through a rect that lies outside the page, and it is Load or
 * CopySpritePixels that refuses it. Messages are checked through a Log::Capture, which has to
 * exist before the call that logs them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

using namespace engine;

namespace {

// The buffer gets exactly four bytes per pixel (64 x 32 gives 8192), since CopySpritePixels
// refuses a page whose buffer is too short for its size.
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
    // 64 / 256 and 128 / 256 across, 32 / 128 and 96 / 128 down. The v coordinate is not flipped:
    // counted from the bottom it would be 1 - (32 + 96) / 128 = 0 instead of 0.25.
    EXPECT_EQ(pifu->uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(pifu->pivot, (Vector2{0.5f, 0}));
    // This entry names no pivot, so it gets the centre.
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
    // The first entry of a name wins. The second 'good' would fit the page exactly (32 + 32 = 64),
    // so its name alone keeps it out, while 'outside' reaches 40 + 32 = 72.
    EXPECT_EQ(atlas->GetSprite("good")->rect, (Rect{0, 0, 32, 32}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 1 has no name"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'no size'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'outside' lies outside"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "names sprite 'good' twice"));
    // Entries are numbered from 0 with the skipped ones counted, so the bare string, sixth in the
    // array, is entry 5. An element that is no object is reported as one without a name.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 5 has no name"));
}

TEST(SpriteAtlas, AnUnreadableIndexOrNoTextureGivesNoAtlas) {
    Log::Capture capture;
    EXPECT_EQ(SpriteAtlas::Load("a", "t", Page(8, 8), "{not json"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("b", "t", Page(8, 8), R"({"sprites": 3})"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("c", "t", Page(8, 8), "[]"), nullptr);
    // The index is valid here, so the missing texture is the sole reason for the refusal.
    EXPECT_EQ(SpriteAtlas::Load("d", "t", nullptr, R"({"sprites": []})"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'a' can not be read"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no \"sprites\" array"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'d' has no texture"));
    // A sprite made without an atlas covers its whole texture.
    auto whole = MakeSprite("splash", Page(30, 20));
    EXPECT_EQ(whole->rect, (Rect{0, 0, 30, 20}));
    EXPECT_EQ(whole->uvRect(), (Rect{0, 0, 1, 1}));
}

// A damaged index (of the text-sprite sheet, say) is read entry by entry: wrong kinds and numbers
// beyond any page skip the entry, and only a rect of whole pixels inside the page is copied out.
TEST(SpriteAtlas, DamagedIndexEntriesNeverEscapeTheirChecks) {
    struct Case {
        const char* json;
        size_t entries;     // kept by the index reader
        bool copies;        // the first entry's rect copies out of a 64 x 32 page
        const char* error;  // logged while reading, or ""
    };
    // The reader drops an entry whose number is of the wrong kind or far out of range, but keeps a
    // negative, fractional or off-page rect for the copy to refuse. 2147483600 + 100 exceeds
    // INT32_MAX, so a bounds check that added in 32-bit ints would overflow. The rect at (56, 24)
    // ends exactly on the page's edges, 64 and 32, and is still inside. A bad "index" costs the
    // entry nothing but an error message.
    const Case cases[] = {
        {R"({"sprites": [1]})", 0, false, "entry 0 has no name"},
        {R"({"sprites": [{"name": "a", "x": "0", "y": 0, "w": 8, "h": 8}]})", 0, false, "'a' of the atlas"},
        {R"({"sprites": [{"name": "a", "x": 1e300, "y": 0, "w": 8, "h": 8}]})", 0, false, "'a' of the atlas"},
        {R"({"sprites": [{"name": "a", "x": 2147483600, "y": 0, "w": 100, "h": 8, "index": 0}]})", 1, false,
         ""},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 2147483647, "h": 8}]})", 1, false, ""},
        {R"({"sprites": [{"name": "a", "x": -8, "y": 0, "w": 8, "h": 8}]})", 1, false, ""},
        {R"({"sprites": [{"name": "a", "x": 0.5, "y": 0, "w": 8, "h": 8}]})", 1, false, ""},
        {R"({"sprites": [{"name": "a", "x": 56, "y": 24, "w": 8, "h": 8, "index": 3}]})", 1, true, ""},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "index": "1"}]})", 1, true,
         "'a' of the atlas index has an \"index\" that is no whole number"},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "index": 3000000000}]})", 1, true,
         "has an \"index\""},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "index": -1}]})", 1, true,
         "has an \"index\""},
    };
    const TexturePtr page = Page(64, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Log::Capture capture;
        SpriteAtlasIndex index;
        std::string error;
        // Parse succeeds even when no entry survives; a bad entry is logged, not returned in
        // error.
        ASSERT_TRUE(SpriteAtlasIndex::Parse(c.json, index, error)) << error;
        ASSERT_EQ(index.sprites.size(), c.entries);
        // An empty text means the log is not looked at, not that it has to be empty.
        if (*c.error) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
        }
        // front() on an empty vector is undefined, and there is no rect left to copy.
        if (index.sprites.empty())
            continue;
        const SpriteAtlasIndex::Entry& entry = index.sprites.front();
        TexturePtr copy = CopySpritePixels(*page, entry.rect);
        EXPECT_EQ(copy != nullptr, c.copies);
        if (copy) {
            EXPECT_EQ(copy->width, 8);
            EXPECT_EQ(copy->rgba.size(), 8u * 8u * 4u);
        }
    }
    SpriteAtlasIndex index;
    std::string error;
    ASSERT_TRUE(SpriteAtlasIndex::Parse(R"({"sprites": [{"name": "coin", "x": 0, "y": 0, "w": 8, "h": 8,
        "index": 7}]})",
                                        index, error));
    EXPECT_EQ(index.sprites.at(0).index, 7);
}

TEST(SpriteAtlas, CopiedSpritePixelsComeFromTheirRect) {
    auto page = std::make_shared<TextureData>();
    page->width = 4;
    page->height = 3;
    // Each byte holds its own offset (0 to 47), so the copied values tell which place they came
    // from.
    for (int i = 0; i < 4 * 3 * 4; ++i)
        page->rgba.push_back(static_cast<uint8_t>(i));
    TexturePtr copy = CopySpritePixels(*page, Rect{1, 1, 2, 2});
    ASSERT_TRUE(copy);
    // Pixel (1, 1) starts at byte (1 * 4 + 1) * 4 = 20; pixel (1, 2) at 36.
    const std::vector<uint8_t> expected = {20, 21, 22, 23, 24, 25, 26, 27, 36, 37, 38, 39, 40, 41, 42, 43};
    EXPECT_EQ(copy->rgba, expected);
    // The copy is a texture of its own, not the page under a second pointer.
    EXPECT_NE(copy->id, page->id);
    // A page whose pixels do not fill it gives nothing rather than a read past its end.
    page->rgba.resize(20);
    // This rect needs just the first 4 bytes, which are still there. It is refused because the
    // whole page would take 4 * 3 * 4 = 48 bytes and has 20.
    EXPECT_EQ(CopySpritePixels(*page, Rect{0, 0, 1, 1}), nullptr);
}

}  // namespace
