// A sprite: a named pixel rectangle of a texture (an atlas page or a whole picture) and its pivot.
// Pixel rects use the texture's own layout: origin at the top left, rows downwards.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;                  // pixels of `texture`, origin top left
    Vector2 pivot{0.5f, 0.5f};  // normalised, within `rect`

    // Texture coordinates of `rect`, 0..1, v down (as UiQuad wants them). The whole texture when
    // there is none.
    Rect uvRect() const {
        if (!texture || texture->width <= 0 || texture->height <= 0)
            return {0, 0, 1, 1};
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite showing all of `texture`.
SpritePtr MakeSprite(std::string name, TexturePtr texture, Vector2 pivot = {0.5f, 0.5f});

}  // namespace engine
