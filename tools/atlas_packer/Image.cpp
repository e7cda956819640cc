/*
 * Moves RGBA8 pixels between PNG files and an Image through libpng's simplified API, where one
 * zeroed, version-stamped png_image carries the state from call to call. Failures return false
 * with the path and libpng's message in error.
 */
#include "tools/atlas_packer/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/io/AtomicFile.h"

namespace tools::atlas {

bool ReadPng(const std::string& path, Image& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": " + png.message;
        return false;
    }
    // The header has given the size by now; asking for RGBA makes libpng convert grey or palette
    // files too, so a 3 x 2 picture needs 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this only measures the encoded size; the second call writes the bytes.
    // The pixels must fill width * height * 4 bytes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        return false;
    }
    bytes.resize(size);
    return engine::WriteFileAtomically(path, bytes, error);
}

}  // namespace tools::atlas
