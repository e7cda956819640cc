// Packs rectangles into the smallest power-of-two texture that holds them (MaxRects, best short
// side fit), with a transparent gap between neighbours. Deterministic for the same input.
#pragma once

#include <string>
#include <vector>

#include "tools/atlas_packer/Image.h"

namespace tools::atlas {

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// `sizes` are (w, h); fills `placed` in the same order. False when they do not fit `maxSize`.
bool Pack(const std::vector<PackedRect>& sizes, int padding, int maxSize, int& atlasWidth, int& atlasHeight,
          std::vector<PackedRect>& placed);

struct Sprite {
    std::string name;
    Image image;
};

// Packs the sprites and copies them in, repeating each sprite's edge pixels `extrude` pixels outwards
// so that filtering at a sprite's border never picks up a neighbour or the empty gap.
bool BuildAtlas(const std::vector<Sprite>& sprites, int padding, int extrude, int maxSize, Image& atlas,
                std::vector<PackedRect>& placed, std::string& error);

}  // namespace tools::atlas
