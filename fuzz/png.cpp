// Images: the PNG decoder of textures and sprite atlases.
#include <string>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::TextureData texture;
    std::string error;
    if (engine::DecodePng(data, size, texture, error) &&
        texture.rgba.size() != static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        __builtin_trap();
    return 0;
}
