// What the GL renderer needs of the text package: glyph quads for a text in a box, and the atlas
// pages the quads sample. The renderer draws UiText and WorldTextItem through this interface; the
// default source lays out nothing, so texts are simply absent until a real one is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace platform::sdl {

struct TextGlyph {
    engine::Vector2 corners[4];  // pixels, origin top left; top left, top right, bottom right, bottom left
    engine::Vector2 uvs[4];
    engine::Color color = engine::Color::White();
    int atlasPage = 0;
    bool isSprite = false;  // an inline <sprite=N>: drawn from SpriteTexture(spriteIndex)
    int spriteIndex = 0;
};

class ITextSource {
public:
    virtual ~ITextSource() = default;
    // Appends the glyphs of `utf8` laid out in `box` to `out`.
    virtual void Layout(const std::string& utf8, float pixelSize, const engine::Rect& box,
                        engine::TextAlign align, bool wrap, engine::Color color,
                        std::vector<TextGlyph>& out) = 0;
    virtual int pageCount() const = 0;
    virtual const engine::TextureData& page(int index) const = 0;
    // Changes whenever a page's pixels change (new glyphs); the renderer uploads the pages again.
    virtual uint64_t revision() const = 0;
    // The picture of an inline sprite (sprite 0 is the coin icon); null draws nothing.
    virtual engine::TexturePtr SpriteTexture(int index) const {
        return index >= 0 && static_cast<size_t>(index) < sprites_.size()
                   ? sprites_[static_cast<size_t>(index)]
                   : nullptr;
    }
    void SetSpriteTexture(int index, engine::TexturePtr texture) {
        if (index < 0)
            return;
        if (static_cast<size_t>(index) >= sprites_.size())
            sprites_.resize(static_cast<size_t>(index) + 1);
        sprites_[static_cast<size_t>(index)] = std::move(texture);
    }

private:
    std::vector<engine::TexturePtr> sprites_;
};

class NullTextSource final : public ITextSource {
public:
    void Layout(const std::string&, float, const engine::Rect&, engine::TextAlign, bool, engine::Color,
                std::vector<TextGlyph>&) override {}
    int pageCount() const override { return 0; }
    const engine::TextureData& page(int) const override { return empty_; }
    uint64_t revision() const override { return 0; }

private:
    engine::TextureData empty_;
};

}  // namespace platform::sdl
