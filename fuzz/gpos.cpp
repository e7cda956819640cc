// Fonts: the pair kerning reader of a font's GPOS table, then a lookup of glyph pairs.
#include <cstdint>
#include <vector>

#include "platform/sdl/text/GposKerning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::sdl::GposKerning kerning(std::vector<uint8_t>(data, data + size));
    if (kerning.empty())
        return 0;
    for (uint16_t left : {0, 1, 3, 36, 37, 100, 1000, 65535})
        for (uint16_t right : {0, 1, 3, 36, 37, 100, 1000, 65535})
            (void)kerning.Get(left, right);
    return 0;
}
