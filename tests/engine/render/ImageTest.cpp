#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "testing/engine/TempFolder.h"

using namespace engine;

TEST(Image, PngRoundTripKeepsEveryPixel) {
    std::vector<uint8_t> rgba(7 * 3 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePng(rgba.data(), 7, 3, png, error)) << error;
    TextureData back;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), back, error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, rgba);
    EXPECT_NE(back.id, 0u);

    engine::fixture::TempFolder dir("frimble-image-test-");
    std::string path = (dir / "round.png").string();
    ASSERT_TRUE(SavePng(path, rgba.data(), 7, 3, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    TexturePtr loaded = LoadTexture(path, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->rgba, rgba);
}

TEST(Image, BadInputIsRefusedWithAReason) {
    std::string error;
    TextureData out;
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodePng(junk, sizeof junk, out, error));
    EXPECT_FALSE(error.empty());
    // A real header cut short.
    std::vector<uint8_t> rgba(16 * 16 * 4, 200), png;
    ASSERT_TRUE(EncodePng(rgba.data(), 16, 16, png, error));
    png.resize(png.size() / 2);
    error.clear();
    EXPECT_FALSE(DecodePng(png.data(), png.size(), out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DecodePng(nullptr, 0, out, error));

    error.clear();
    EXPECT_EQ(LoadTexture("/no/such/picture.png", error), nullptr);
    EXPECT_NE(error.find("/no/such/picture.png"), std::string::npos);
    EXPECT_FALSE(SavePng("/no/such/dir/out.png", rgba.data(), 16, 16, error));
    EXPECT_FALSE(EncodePng(rgba.data(), 0, 16, png, error));
}
