// RGBA8 images read from and written to PNG with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::atlas {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

bool ReadPng(const std::string& path, Image& image, std::string& error);
// Written to a temporary file and renamed, so that a failed run never leaves half a picture.
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace tools::atlas
