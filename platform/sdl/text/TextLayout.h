// Text for the canvas and the world: a CJK-capable system font whose glyphs are rasterised on
// demand into atlas pages, and a layout that turns a UTF-8 label into textured quads in a box
// (shaping with kerning, ligatures and marks; Unicode line breaking for word wrap and breaks between
// CJK characters, explicit "\n", alignment, and the inline "<sprite=N>" tag). Used by the GL
// renderer on the render thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace platform::sdl {

// One glyph or inline sprite. Corners: top left, top right, bottom right, bottom left, in the pixel
// space of the layout box (origin top left, y down). Glyph uvs are 0..1 into page `atlasPage`
// (v down); a sprite quad has atlasPage -1, uvs covering the unit square, and `spriteIndex` into the
// text sprite sheet (sprite 0 is the coin icon).
struct GlyphQuad {
    engine::Vector2 corners[4];
    engine::Vector2 uvs[4];
    engine::Color color;
    int atlasPage = 0;
    bool isSprite = false;
    int spriteIndex = -1;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float width = 0;   // widest line, trailing spaces excluded
    float height = 0;  // line count × line height
    int missingGlyphs = 0;
};

class FontAtlas {
public:
    // Finds a system font covering Latin and Simplified Chinese (fontconfig, then known paths).
    // Returns null and sets `error` (naming the package to install) when there is none.
    static std::unique_ptr<FontAtlas> Create(std::string& error);
    // Opens a given font file; null and `error` when FreeType cannot read it.
    static std::unique_ptr<FontAtlas> CreateFromFile(const std::string& path, int faceIndex,
                                                     std::string& error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Lays `utf8` out in `box`. `pixelSize` is the em size in box pixels. Without `wrap` only "\n"
    // breaks lines. Text that does not fit overflows the box; nothing is cut.
    TextLayoutResult Layout(const std::string& utf8, float pixelSize, const engine::Rect& box,
                            engine::TextAlign align, bool wrap, engine::Color color);

    // Characters of `utf8` that the font has no glyph for (whitespace, control characters and
    // sprite tags excluded; a malformed UTF-8 sequence counts as one).
    int CountMissingGlyphs(const std::string& utf8) const;

    // Distance between two baselines, in pixels, for an em of `pixelSize`.
    float LineHeight(float pixelSize) const;

    // Glyph pages, RGBA: white with the glyph coverage in alpha. A page keeps its texture id; its
    // pixels change as glyphs are added, and every change bumps the revision.
    int pageCount() const;
    const engine::TextureData& page(int i) const;
    uint64_t revision() const;

    const std::string& fontPath() const;
    std::string familyName() const;

private:
    struct Impl;
    explicit FontAtlas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
