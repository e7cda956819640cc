/*
 * Checks the atlas tool from the bottom up: rectangle placement, pixel copying with edge
 * extrusion, PNG reading and writing, and finally the atlas that the build generated. The first
 * three work on small images made in memory or in a temporary folder. The last one reads real
 * build output under FRIMBLE_BINARY_DIR, so the atlas has to be generated before it runs. Failures
 * are reported through a false return and an error text, which should name the sprite or file
 * concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "testing/engine/TempFolder.h"
#include "tools/atlas_packer/Image.h"
#include "tools/atlas_packer/Packer.h"

using namespace tools::atlas;

namespace {

// Appends four bytes per pixel with alpha 255, so a 5 x 3 image holds 60 bytes; the tests below
// rely on this RGBA order when they patch single bytes.
Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) {
        img.rgba.insert(img.rgba.end(), {r, g, b, 255});
    }
    return img;
}

}  // namespace

TEST(AtlasPacker, PlacesEveryRectangleApartInsideAPowerOfTwo) {
    std::vector<PackedRect> sizes;
    for (int i = 0; i < 60; ++i) {
        // The remainders spread the sizes without a random source, so each run packs the same
        // input. For i = 5 this gives 51 x 41; widths stay within 16 to 165 and heights within 16
        // to 135.
        sizes.push_back({0, 0, 16 + (i * 37) % 150, 16 + (i * 53) % 120});
    }
    const int padding = 2;
    int w = 0;
    int h = 0;
    std::vector<PackedRect> placed;
    ASSERT_TRUE(Pack(sizes, padding, 4096, w, h, placed));
    // A power of two has a single bit set, so clearing its lowest bit leaves 0: 512 & 511 is 0,
    // while 768 & 767 is 512.
    EXPECT_EQ(w & (w - 1), 0);
    EXPECT_EQ(h & (h - 1), 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        const PackedRect& a = placed[i];
        // Results are matched to the input by index, so the packer may place rectangles in another
        // order but must return them in the given one.
        EXPECT_EQ(a.w, sizes[i].w);
        EXPECT_EQ(a.h, sizes[i].h);
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + a.w + padding, w);
        EXPECT_LE(a.y + a.h + padding, h);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const PackedRect& b = placed[j];
            // A gap of the padding along one axis is enough. With a at x = 2 and 16 wide, b is
            // apart once its x is 20 or more, whatever their rows.
            const bool apart = a.x + a.w + padding <= b.x || b.x + b.w + padding <= a.x ||
                               a.y + a.h + padding <= b.y || b.y + b.h + padding <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Packing the same sizes again must give the same positions, so that rebuilding an unchanged
    // atlas does not move its sprites.
    std::vector<PackedRect> again;
    int w2 = 0;
    int h2 = 0;
    ASSERT_TRUE(Pack(sizes, padding, 4096, w2, h2, again));
    EXPECT_EQ(w2, w);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(again[i].x, placed[i].x);
        EXPECT_EQ(again[i].y, placed[i].y);
    }
    // A 300 pixel square cannot fit a 256 limit even without padding, and Pack must say so by its
    // return value.
    EXPECT_FALSE(Pack({{0, 0, 300, 300}}, padding, 256, w, h, placed));
}

TEST(AtlasPacker, CopiesSpritesAndExtrudesTheirEdges) {
    std::vector<Sprite> sprites = {{"red", Solid(10, 6, 255, 0, 0)}, {"blue", Solid(4, 12, 0, 0, 255)}};
    // Byte 3 is the alpha of the top left pixel. The odd value 7 makes that pixel recognisable
    // both in its place and in its extruded copy.
    sprites[0].image.rgba[3] = 7;  // a marked corner pixel
    Image atlas;
    std::vector<PackedRect> placed;
    std::string error;
    ASSERT_TRUE(BuildAtlas(sprites, 2, 1, 256, atlas, placed, error)) << error;
    // Returns a pointer to the four channels of one pixel, found at (y * width + x) * 4. It
    // captures the atlas by reference, so it must be called after BuildAtlas has filled it.
    auto at = [&](int x, int y) { return &atlas.rgba[(size_t(y) * atlas.width + x) * 4]; };
    const PackedRect& red = placed[0];
    EXPECT_EQ(at(red.x, red.y)[3], 7);
    EXPECT_EQ(at(red.x - 1, red.y - 1)[3], 7);  // the corner repeated outwards
    // red.x + red.w is the first column past the sprite, where the one-pixel extrusion repeats the
    // right edge. Row 2 keeps clear of the marked corner.
    EXPECT_EQ(at(red.x + red.w, red.y + 2)[0], 255);
    EXPECT_EQ(at(red.x + red.w + 1, red.y + 2)[3], 0);  // beyond the extrusion, empty
    const PackedRect& blue = placed[1];
    EXPECT_EQ(at(blue.x + 1, blue.y + 5)[2], 255);

    Image empty;
    std::vector<Sprite> bad = {{"nothing", empty}};
    EXPECT_FALSE(BuildAtlas(bad, 2, 1, 256, atlas, placed, error));
    // The message has to carry the sprite's name, here "nothing", so that a failed build points to
    // the image at fault.
    EXPECT_NE(error.find("nothing"), std::string::npos);
}

TEST(AtlasPacker, PngRoundTripAndErrors) {
    engine::fixture::TempFolder dir("frimble-atlas-png-");
    Image img = Solid(5, 3, 10, 20, 30);
    // This is the alpha of the second pixel. A half-transparent pixel makes the exact comparison
    // below fail if the colours were stored multiplied by alpha.
    img.rgba[7] = 128;
    std::string error;
    ASSERT_TRUE(WritePng((dir / "a.png").string(), img, error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng((dir / "a.png").string(), back, error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, img.rgba);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(dir / "junk.png") << "not a png";
    EXPECT_FALSE(ReadPng((dir / "junk.png").string(), back, error));
    EXPECT_NE(error.find("junk.png"), std::string::npos);
    EXPECT_FALSE(ReadPng((dir / "missing.png").string(), back, error));
}

TEST(AtlasPacker, TheGeneratedAtlasHoldsEverySpriteTheGameNames) {
    const auto root =
        std::filesystem::path(FRIMBLE_BINARY_DIR) / "generated/Assets/GameMain/Resources_Release";
    const auto indexPath = root / "SpriteAtlas/SpriteAtlas_NormalUI.spriteatlas";
    // Stops here with a readable message, since parsing a stream that failed to open would throw
    // instead.
    ASSERT_TRUE(std::filesystem::exists(indexPath)) << "the generated sprite atlas is missing: " << indexPath;
    const nlohmann::json index = nlohmann::json::parse(std::ifstream(indexPath));
    EXPECT_EQ(index["name"], "SpriteAtlas_NormalUI");
    EXPECT_EQ(index["tag"], "NormalUI");
    EXPECT_EQ(index["texture"], "SpriteAtlas_NormalUI.png");
    Image texture;
    std::string error;
    ASSERT_TRUE(ReadPng((root / "SpriteAtlas/SpriteAtlas_NormalUI.png").string(), texture, error)) << error;
    std::set<std::string> names;
    for (const auto& s : index["sprites"]) {
        // The set merges repeated names, so the final size comparison counts distinct sprites.
        names.insert(s["name"].get<std::string>());
        EXPECT_LE(s["x"].get<int>() + s["w"].get<int>(), texture.width);
        EXPECT_LE(s["y"].get<int>() + s["h"].get<int>(), texture.height);
        EXPECT_EQ(s["pivotX"], 0.5);
    }
    std::vector<std::string> wanted = {"settingButtonBg_0",
                                       "settingButtonBg_1",
                                       "1an_yin1",
                                       "1an_yin2",
                                       "1an_zhen1",
                                       "1an_zhen2",
                                       "skinBg_0",
                                       "skinBg_1",
                                       "skinBg_2",
                                       "tk_y",
                                       "tk_b",
                                       "deng_y",
                                       "deng_b",
                                       "tai_y",
                                       "tai_b",
                                       "bg_y",
                                       "bg_b",
                                       "k_y",
                                       "k_b",
                                       "pifu1",
                                       "pifu2",
                                       "pifu3",
                                       "coin",
                                       "hint",
                                       "ui_backdrop",
                                       "ui_bar_bg",
                                       "ui_bar_fill",
                                       "ui_button_blue",
                                       "ui_button_close",
                                       "ui_button_green",
                                       "ui_button_orange",
                                       "ui_button_round",
                                       "ui_gear",
                                       "ui_logo_cone",
                                       "ui_marker",
                                       "ui_multiple_bar",
                                       "ui_panel",
                                       "ui_pill_dark",
                                       "ui_ribbon",
                                       "ui_row",
                                       "ui_shirt",
                                       "ui_ring_bg",
                                       "ui_ring_fill",
                                       "ui_video"};
    for (int i = 1; i <= 6; ++i) {
        wanted.push_back("emo" + std::to_string(i));
    }
    // The lucky draw, the star forms and the level list.
    for (const char* name : {"wheel", "wheel_hub", "wheel_pointer", "star_on", "star_off", "level_tile",
                             "level_lock", "advert_badge"}) {
        wanted.push_back(name);
    }
    // Adds the four sprites of one skin: skin("lower", 1) gives skin_lower_01, skin_lower_01_lock,
    // slider_lower_01_fill and slider_lower_01_bg. The fixed "_0" suits single digits; 10 would
    // become _010.
    auto skin = [&](const std::string& family, int n) {
        const std::string tag = family + "_0" + std::to_string(n);
        for (const std::string& name :
             {"skin_" + tag, "skin_" + tag + "_lock", "slider_" + tag + "_fill", "slider_" + tag + "_bg"}) {
            wanted.push_back(name);
        }
    };
    for (int n = 1; n <= 9; ++n) {
        skin("lower", n);
    }
    for (int n = 2; n <= 7; ++n) {
        skin("upper", n);
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    // With each wanted name found above, equal counts mean there are no extra sprites either. The
    // list comes to 44 + 6 + 8 + 60 = 118 names, so a sprite added to the atlas must be added here
    // too, and just once.
    EXPECT_EQ(names.size(), wanted.size());

    const nlohmann::json text = nlohmann::json::parse(std::ifstream(root / "UI/TextSprites.json"));
    // Asserted first because indexing past the end of a const json array is undefined.
    ASSERT_FALSE(text["sprites"].empty());
    EXPECT_EQ(text["sprites"][0]["name"], "coin");
    EXPECT_EQ(text["sprites"][0]["index"], 0);
}
