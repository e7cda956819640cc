/*
 * Adapts the font atlas to the renderer's ITextSource, so the renderer needs no type of the text
 * package. Whether the package's header is found at compile time decides which
 * MakeFontAtlasTextSource is built: one wraps a new atlas, the other reports an error and returns
 * null.
 */
#include "platform/sdl/gl/FontAtlasTextSource.h"

#if __has_include("platform/sdl/text/TextLayout.h")
#include "platform/sdl/text/TextLayout.h"
#define FRIMBLE_HAS_TEXT_PACKAGE 1
#endif

namespace platform::sdl {

#ifdef FRIMBLE_HAS_TEXT_PACKAGE

namespace {

class FontAtlasTextSource final : public ITextSource {
public:
    explicit FontAtlasTextSource(std::unique_ptr<FontAtlas> atlas) : atlas_(std::move(atlas)) {}

    void Layout(const std::string& utf8, float pixelSize, const engine::Rect& box, engine::TextAlign align,
                bool wrap, engine::Color color, std::vector<TextGlyph>& out) override {
        TextLayoutResult result = atlas_->Layout(utf8, pixelSize, box, align, wrap, color);
        for (const GlyphQuad& q : result.quads) {
            // Appends to out without clearing it, so one list can gather the glyphs of several
            // texts; quads are copied field by field in the atlas's order.
            TextGlyph& g = out.emplace_back();
            for (int i = 0; i < 4; ++i) {
                g.corners[i] = q.corners[i];
                g.uvs[i] = q.uvs[i];
            }
            g.color = q.color;
            g.atlasPage = q.atlasPage;
            g.isSprite = q.isSprite;
            g.spriteIndex = q.spriteIndex;
        }
    }
    int pageCount() const override { return atlas_->pageCount(); }
    const engine::TextureData& page(int index) const override { return atlas_->page(index); }
    uint64_t revision() const override { return atlas_->revision(); }

private:
    // The atlas lives exactly as long as this source.
    std::unique_ptr<FontAtlas> atlas_;
};

}  // namespace

std::shared_ptr<ITextSource> MakeFontAtlasTextSource(std::string& error) {
    std::unique_ptr<FontAtlas> atlas = FontAtlas::Create(error);
    if (!atlas)
        return nullptr;
    return std::make_shared<FontAtlasTextSource>(std::move(atlas));
}

#else

std::shared_ptr<ITextSource> MakeFontAtlasTextSource(std::string& error) {
    error = "the text package is not built in";
    return nullptr;
}

#endif

}  // namespace platform::sdl
