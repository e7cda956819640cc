/*
 * Sends pixels through PNG encoding and decoding, in memory and by way of a file, and checks that
 * bad input is refused with an error text. Pixels are rows of RGBA bytes, four to a pixel. For
 * headers that lie about their size, Chunk and Crc32 build a well-formed PNG by hand, so the
 * refusal must come from the claimed size or the empty image stream and not from broken framing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "testing/engine/TempFolder.h"

using namespace engine;

TEST(Image, PngRoundTripKeepsEveryPixel) {
    // Width and height differ and are both odd, so swapped sides or padded rows would show.
    std::vector<uint8_t> rgba(7 * 3 * 4);
    // 37 is odd, so i * 37 modulo 256 gives 84 different values here; a swapped channel or shifted
    // row cannot compare equal by chance.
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
    // Only the first four bytes match the PNG signature.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodePng(junk, sizeof junk, out, error));
    EXPECT_FALSE(error.empty());
    // A real header cut short.
    std::vector<uint8_t> rgba(16 * 16 * 4, 200), png;
    ASSERT_TRUE(EncodePng(rgba.data(), 16, 16, png, error));
    png.resize(png.size() / 2);
    // Cleared so that the text left by the junk input cannot pass for a new one.
    error.clear();
    EXPECT_FALSE(DecodePng(png.data(), png.size(), out, error));
    EXPECT_FALSE(error.empty());
    // No data at all is an ordinary refusal; the null pointer must not be read.
    EXPECT_FALSE(DecodePng(nullptr, 0, out, error));

    error.clear();
    EXPECT_EQ(LoadTexture("/no/such/picture.png", error), nullptr);
    EXPECT_NE(error.find("/no/such/picture.png"), std::string::npos);
    EXPECT_FALSE(SavePng("/no/such/dir/out.png", rgba.data(), 16, 16, error));
    // The pixel buffer is fine, so only the zero width can be the reason.
    EXPECT_FALSE(EncodePng(rgba.data(), 0, 16, png, error));
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Handles one bit per turn, lowest first. 0u - (crc & 1u) is all ones when that bit is set
        // and zero otherwise, so the constant is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends length, type, data and checksum, numbers with the high byte first. The type must have at
// least four characters, as exactly four are copied.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    };
    be32(static_cast<uint32_t>(data.size()));
    // Taken after the length is written: the checksum covers type and data but not the length, and
    // the length counts the data alone.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(Crc32(&png[start], png.size() - start));
}

// A well-formed PNG whose header claims `width` x `height` (8-bit RGBA) over an empty image stream.
std::vector<uint8_t> ClaimingPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<uint8_t>(v >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // zlib of nothing
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace

// A few dozen bytes may claim a huge picture: the claim is refused before any pixel is allocated.
TEST(Image, AHeaderClaimingMoreThanTheFileCanHoldIsRefused) {
    struct Case {
        uint32_t width, height;
        const char* error;
    };
    // The side limit is tested first, then the claim against the file size. Deflate expands at
    // most about 1032 times, so 65 bytes give some 67,000 at best; 8192 x 300 would need
    // 9,830,400, while 4 x 4 needs only 64 and gets through to the decoder.
    const Case cases[] = {
        {16384, 16384, "PNG size out of range: 16384 x 16384 (at most 8192 a side)"},
        {8193, 1, "PNG size out of range: 8193 x 1"},
        {1, 8193, "PNG size out of range: 1 x 8193"},
        {8192, 8192, "PNG claims 8192 x 8192 pixels, more than its 65 bytes can hold"},
        {8192, 300, "more than its 65 bytes can hold"},
        // Within what the bytes could hold: refused by the decoder, which finds no pixels.
        {4, 4, "PNG decode failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<uint8_t> png = ClaimingPng(c.width, c.height);
        // 8 bytes of signature, 12 + 13 for the header chunk, 12 + 8 for the data and 12 for the
        // end. The expected messages quote this number.
        ASSERT_EQ(png.size(), 65u);
        TextureData out;
        std::string error;
        EXPECT_FALSE(DecodePng(png.data(), png.size(), out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(out.rgba.empty());
    }
    // Real pictures at the side limit, however well they compress, still decode.
    for (auto [w, h] : {std::pair{8192, 1}, std::pair{1, 8192}, std::pair{2048, 256}}) {
        // All-zero pixels compress extremely well, which puts these honest files as near as
        // possible to the limit on what their bytes can hold.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0), png;
        std::string error;
        ASSERT_TRUE(EncodePng(rgba.data(), w, h, png, error)) << error;
        TextureData out;
        EXPECT_TRUE(DecodePng(png.data(), png.size(), out, error)) << w << " x " << h << ": " << error;
        EXPECT_EQ(out.width, w);
    }
}
