// PNG files to and from RGBA8 pixels (rows top to bottom), for textures, sprite atlases and
// screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Decodes a PNG of any colour type into RGBA8; `out.id` gets a fresh texture id. A picture over
// 8192 pixels a side, or whose header claims more pixels than its bytes could ever decode to, is
// refused before anything is allocated.
bool DecodePng(const uint8_t* data, size_t size, TextureData& out, std::string& error);
bool LoadPng(const std::string& path, TextureData& out, std::string& error);
// Null (and `error` set) when the file cannot be read.
TexturePtr LoadTexture(const std::string& path, std::string& error);

bool EncodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out, std::string& error);
// Writes through a temporary file renamed into place, so a reader never sees half a picture.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error);
inline bool SavePng(const std::string& path, const TextureData& image, std::string& error) {
    return SavePng(path, image.rgba.data(), image.width, image.height, error);
}

}  // namespace engine
