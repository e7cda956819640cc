#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/AtomicFile.h"

namespace engine {

namespace {
// Wider or taller pictures are refused before anything is allocated (a damaged header can claim
// anything): twice the largest atlas page the pipeline packs, and 256 MiB of RGBA at most.
constexpr uint32_t kMaxSide = 8192;
// No deflate stream expands more than this (a length-258 match in two bits), so a file can hold at
// most this many bytes of filtered rows for each byte it has.
constexpr uint64_t kMaxDeflateRatio = 1032;

// The smallest number of filtered row bytes a PNG of this size can decode from: one filter byte and
// at least one bit per pixel on every row.
uint64_t LeastRowBytes(uint32_t width, uint32_t height) {
    return static_cast<uint64_t>(height) * ((static_cast<uint64_t>(width) + 7) / 8 + 1);
}
}  // namespace

bool DecodePng(const uint8_t* data, size_t size, TextureData& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("not a readable PNG: ") + (data && size ? image.message : "no data");
        png_image_free(&image);
        return false;
    }
    const std::string claimed = std::to_string(image.width) + " x " + std::to_string(image.height);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        error = "PNG size out of range: " + claimed + " (at most " + std::to_string(kMaxSide) + " a side)";
        png_image_free(&image);
        return false;
    }
    if (LeastRowBytes(image.width, image.height) > static_cast<uint64_t>(size) * kMaxDeflateRatio) {
        error =
            "PNG claims " + claimed + " pixels, more than its " + std::to_string(size) + " bytes can hold";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("PNG decode failed: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.id = TextureData::NextId();
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}

bool LoadPng(const std::string& path, TextureData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodePng(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

TexturePtr LoadTexture(const std::string& path, std::string& error) {
    auto texture = std::make_shared<TextureData>();
    if (!LoadPng(path, *texture, error))
        return nullptr;
    return texture;
}

bool EncodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out, std::string& error) {
    if (!rgba || width <= 0 || height <= 0) {
        error = "no pixels to encode";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    // First call measures, second writes.
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba, 0, nullptr)) {
        error = std::string("PNG encode failed: ") + image.message;
        return false;
    }
    out.resize(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba, 0, nullptr)) {
        error = std::string("PNG encode failed: ") + image.message;
        return false;
    }
    out.resize(bytes);
    return true;
}

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(rgba, width, height, bytes, error))
        return false;
    return WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               error, {.temporarySuffix = ".part", .beforeReplace = {}});
}

}  // namespace engine
