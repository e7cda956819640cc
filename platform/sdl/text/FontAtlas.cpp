/*
 * Turns UTF-8 text into positioned, textured quads, rasterising glyphs into shared atlas pages as
 * they are first needed. Creation opens the font and builds the shaper on its face and the
 * reusable paragraph on the shaper. Layout then lets the paragraph split the text into elements,
 * lines, runs and shaped glyphs, and walks them with a pen to place one quad per visible glyph or
 * sprite. The face, the paragraph and the raster cache are shared by all layouts of an atlas, so
 * calls on the same atlas must not overlap. Shaped measures are in font units, and rasters in
 * pixels of a rounded size.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/sdl/text/FontLocator.h"
#include "platform/sdl/text/GlyphPages.h"
#include "platform/sdl/text/LineWrap.h"
#include "platform/sdl/text/ShapedText.h"
#include "platform/sdl/text/TextLayout.h"
#include "platform/sdl/text/TextMarkup.h"
#include "platform/sdl/text/TextShaper.h"

namespace platform::sdl {

namespace {

// Glyphs are rasterised at the requested size rounded to whole pixels, within these bounds; beyond
// them the quads are scaled, which keeps huge titles from filling pages with a few glyphs.
constexpr int kMinRasterSize = 6;
constexpr int kMaxRasterSize = 128;

}  // namespace

// Owns the FreeType handles and everything built on them. The metrics stay in font units and
// become pixels through Scale, so one atlas serves every text size.
struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    std::unique_ptr<TextShaper> shaper;
    float unitsPerEm = 1000;
    float ascender = 0;  // font units, hhea
    float descender = 0;
    float lineSpacing = 0;
    // The pixel size last set on the face, 0 before the first. Code that sets another size on this
    // face without updating it would make GetRaster render at the wrong size.
    int currentRasterSize = 0;
    GlyphPages pages;

    struct Raster {
        int page = -1;  // -1: nothing to draw (a blank glyph or one that could not be rendered)
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;  // bitmap origin against the pen, pixels, y up
    };
    // References to unordered_map values survive rehashing, so GetRaster can hand them out while
    // later glyphs are added.
    std::unordered_map<uint64_t, Raster> rasters;  // key: glyph << 16 | raster size

    std::unique_ptr<ShapedText> paragraph;  // reused by every layout

    // Tears down in reverse order of construction: the paragraph refers to the shaper, the shaper
    // to the face, and the face belongs to the library. Left to the members' own destructors, the
    // first two would go only after the face was released. The null checks serve a creation that
    // failed halfway.
    ~Impl() {
        paragraph.reset();
        shaper.reset();
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    // True for a character the face has no glyph for (FreeType returns index 0), and for invalid
    // input even if something is drawn in its place. Sprites, breaking spaces and invisible
    // controls do not count, since no glyph is expected of them.
    bool IsMissing(const TextElement& e) const {
        if (e.kind != TextElement::Kind::Char || IsBreakingSpace(e.codepoint) ||
            IsInvisibleControl(e.codepoint)) {
            return false;
        }
        return e.invalid || FT_Get_Char_Index(face, e.codepoint) == 0;
    }

    const Raster& GetRaster(uint32_t glyph, int size) {
        // The size fills the low 16 bits, which is ample because Layout clamps it to
        // kMaxRasterSize. Glyph 5 at size 32 gives 5 * 65536 + 32 = 327712.
        const uint64_t key = (uint64_t(glyph) << 16) | uint64_t(size);
        auto it = rasters.find(key);
        if (it != rasters.end()) {
            return it->second;
        }
        // The entry goes in before any rendering, so each early return below leaves a cached
        // raster with page -1. A glyph that failed once is thus treated as blank and not tried
        // again.
        Raster& raster = rasters[key];
        if (size != currentRasterSize) {
            if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
                return raster;
            }
            currentRasterSize = size;
        }
        // Light hinting snaps shapes vertically only, which suits a pen that moves by unrounded
        // advances.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            return raster;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0) {
            return raster;
        }
        std::vector<uint8_t> coverage;
        const uint8_t* pixels = bitmap.buffer;
        int pitch = bitmap.pitch;
        // One bit per pixel, leftmost pixel in the highest bit, is widened to one byte per pixel.
        // Column 10 is read from byte 1 with mask 0x80 >> 2 = 0x20.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            coverage.resize(size_t(bitmap.width) * bitmap.rows);
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    coverage[row * bitmap.width + col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                }
            }
            pixels = coverage.data();
            pitch = int(bitmap.width);
        } else if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            // Other formats, such as colour bitmaps, do not hold one coverage byte per pixel. The
            // glyph stays blank, but Layout still moves the pen past it.
            return raster;
        }
        GlyphPages::Slot slot;
        if (!pages.Add(int(bitmap.width), int(bitmap.rows), pixels, pitch, slot)) {
            return raster;
        }
        raster = {slot.page,
                  slot.x,
                  slot.y,
                  int(bitmap.width),
                  int(bitmap.rows),
                  face->glyph->bitmap_left,
                  face->glyph->bitmap_top};
        return raster;
    }

    float Scale(float pixelSize) const { return pixelSize / unitsPerEm; }
    float LineHeight(float pixelSize) const { return lineSpacing * Scale(pixelSize); }
};

FontAtlas::FontAtlas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting through unique_ptr needs the complete Impl.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Create(std::string& error) {
    FontFile font;
    if (!FindCjkFont(FontSearch{}, font, error)) {
        return nullptr;
    }
    return CreateFromFile(font.path, font.faceIndex, error);
}

// Returns null with error set on failure; the local Impl then releases whatever had been opened so
// far.
std::unique_ptr<FontAtlas> FontAtlas::CreateFromFile(const std::string& path, int faceIndex,
                                                     std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) {
        // Makes the destructor skip FT_Done_Face for a face that was not opened.
        impl->face = nullptr;
        error = "The font file " + path + " (face " + std::to_string(faceIndex) + ") cannot be read";
        return nullptr;
    }
    FT_Face face = impl->face;
    // Layout works in font units, which a bitmap-only font lacks, and Scale divides by
    // units_per_EM.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        error = "The font file " + path + " holds no scalable font";
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    impl->path = path;
    impl->unitsPerEm = float(face->units_per_EM);
    impl->ascender = float(face->ascender);
    impl->descender = float(face->descender);
    // The descender is normally negative, so the difference is the full glyph height. With
    // ascender 880, descender -120 and height 900, the spacing becomes 1000 and neighbouring lines
    // do not overlap.
    impl->lineSpacing = std::max(float(face->height), impl->ascender - impl->descender);
    impl->shaper = std::make_unique<TextShaper>(face);
    impl->paragraph = std::make_unique<ShapedText>(*impl->shaper);
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(impl)));
}

// Places the text in the box without clipping: text larger than the box runs over its edges. New
// glyphs may be added to the atlas pages on the way, so the pages have to be uploaded after the
// layout and before the quads are drawn.
TextLayoutResult FontAtlas::Layout(const std::string& utf8, float pixelSize, const engine::Rect& box,
                                   engine::TextAlign align, bool wrap, engine::Color color) {
    Impl& m = *impl_;
    TextLayoutResult result;
    // Written as a negation so that NaN is refused too; the result is then empty.
    if (!(pixelSize > 0) || !std::isfinite(pixelSize)) {
        return result;
    }
    const float scale = m.Scale(pixelSize);
    const float lineHeight = m.LineHeight(pixelSize);
    const int rasterSize = std::clamp(int(std::lround(pixelSize)), kMinRasterSize, kMaxRasterSize);
    // Stretches a raster to the exact requested size: 20.4 pixels uses a raster of 20 scaled by
    // 1.02, and 200 pixels uses the 128 limit scaled by 1.5625.
    const float rasterScale = pixelSize / float(rasterSize);

    ShapedText& text = *m.paragraph;
    text.Lay(utf8, scale, lineHeight, box.width, wrap);
    for (const TextElement& e : text.elements()) {
        result.missingGlyphs += m.IsMissing(e) ? 1 : 0;
    }

    result.height = text.lines().empty() ? 0.0f : lineHeight * float(text.lines().size());
    float top = box.y;
    switch (align) {
        case engine::TextAlign::MiddleLeft:
        case engine::TextAlign::MiddleCenter:
        case engine::TextAlign::MiddleRight:
            // Goes above the box when the text is taller: height 60 in a box of 40 starts 10
            // pixels above box.y.
            top = box.y + (box.height - result.height) * 0.5f;
            break;
        case engine::TextAlign::LowerLeft:
        case engine::TextAlign::LowerCenter:
        case engine::TextAlign::LowerRight:
            top = box.y + box.height - result.height;
            break;
        default:
            break;
    }
    const bool alignCenter = align == engine::TextAlign::UpperCenter ||
                             align == engine::TextAlign::MiddleCenter ||
                             align == engine::TextAlign::LowerCenter;
    const bool alignRight = align == engine::TextAlign::UpperRight ||
                            align == engine::TextAlign::MiddleRight || align == engine::TextAlign::LowerRight;
    // The line box holds the font's ascent and descent; any line gap is shared above and below.
    const float baselineOffset =
        (lineHeight - (m.ascender - m.descender) * scale) * 0.5f + m.ascender * scale;
    // Sprites keep their own colours and take only the alpha, so they fade together with the text.
    const engine::Color spriteColor{1, 1, 1, color.a};
    const float inv = 1.0f / float(m.pages.pageSize());

    // The run index carries over from line to line. This relies on runs and lines both being in
    // text order.
    size_t r = 0;
    for (size_t l = 0; l < text.lines().size(); ++l) {
        const TextLine& line = text.lines()[l];
        result.width = std::max(result.width, line.width);
        float pen = box.x;
        if (alignCenter) {
            pen = box.x + (box.width - line.width) * 0.5f;
        } else if (alignRight) {
            pen = box.x + box.width - line.width;
        }
        const float lineTop = top + lineHeight * float(l);
        const float baseline = lineTop + baselineOffset;
        // Runs in no line (the newlines between them) are passed over.
        for (; r < text.runs().size() && text.runs()[r].begin < line.begin; ++r) {
        }
        // Only runs lying wholly inside the line are drawn. One that crossed the line's end would
        // stop this loop and then be passed over by the next line, so wrapping has to split runs
        // at line breaks.
        for (; r < text.runs().size() && text.runs()[r].end <= line.end; ++r) {
            const TextRun& run = text.runs()[r];
            if (run.kind == TextRun::Kind::Sprite) {
                // A sprite is a square as high as the line and shows its whole picture. It has no
                // atlas page, hence -1.
                GlyphQuad q;
                q.corners[0] = {pen, lineTop};
                q.corners[1] = {pen + lineHeight, lineTop};
                q.corners[2] = {pen + lineHeight, lineTop + lineHeight};
                q.corners[3] = {pen, lineTop + lineHeight};
                q.uvs[0] = {0, 0};
                q.uvs[1] = {1, 0};
                q.uvs[2] = {1, 1};
                q.uvs[3] = {0, 1};
                q.color = spriteColor;
                q.atlasPage = -1;
                q.isSprite = true;
                q.spriteIndex = text.elements()[size_t(run.begin)].spriteIndex;
                result.quads.push_back(q);
                pen += lineHeight;
                continue;
            }
            for (size_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const ShapedGlyph& glyph = text.glyphs()[g];
                // The cluster is the index of the element the glyph came from.
                const TextElement& e = text.elements()[size_t(glyph.cluster)];
                if (IsBreakingSpace(e.codepoint)) {
                    pen += float(glyph.advance) * scale * (e.codepoint == U'\t' ? kTabSpaces : 1);
                    continue;
                }
                const Impl::Raster& raster = m.GetRaster(glyph.glyph, rasterSize);
                if (raster.page >= 0) {
                    // Font offsets point up while screen y points down, so they are subtracted.
                    // With baseline 100, top 20, height 25 and scale 1, the quad spans 80 to 105,
                    // five pixels below the baseline.
                    const float x0 = pen + float(glyph.xOffset) * scale + float(raster.left) * rasterScale;
                    const float y0 =
                        baseline - float(glyph.yOffset) * scale - float(raster.top) * rasterScale;
                    const float x1 = x0 + float(raster.width) * rasterScale;
                    const float y1 = y0 + float(raster.height) * rasterScale;
                    const float u0 = float(raster.x) * inv;
                    const float v0 = float(raster.y) * inv;
                    const float u1 = float(raster.x + raster.width) * inv;
                    const float v1 = float(raster.y + raster.height) * inv;
                    GlyphQuad q;
                    q.corners[0] = {x0, y0};
                    q.corners[1] = {x1, y0};
                    q.corners[2] = {x1, y1};
                    q.corners[3] = {x0, y1};
                    q.uvs[0] = {u0, v0};
                    q.uvs[1] = {u1, v0};
                    q.uvs[2] = {u1, v1};
                    q.uvs[3] = {u0, v1};
                    q.color = color;
                    q.atlasPage = raster.page;
                    result.quads.push_back(q);
                }
                // Moves on even when nothing was drawn. The advance is scaled from font units, not
                // from the raster, so rounding the raster size does not change spacing.
                pen += float(glyph.advance) * scale;
            }
        }
    }
    return result;
}

// Only parses the text, without shaping or rasterising, so the atlas pages and their revision stay
// as they are.
int FontAtlas::CountMissingGlyphs(const std::string& utf8) const {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    int missing = 0;
    for (const TextElement& e : elements) {
        missing += impl_->IsMissing(e) ? 1 : 0;
    }
    return missing;
}

float FontAtlas::LineHeight(float pixelSize) const {
    return impl_->LineHeight(pixelSize);
}
int FontAtlas::pageCount() const {
    return impl_->pages.pageCount();
}
const engine::TextureData& FontAtlas::page(int i) const {
    return impl_->pages.page(i);
}
uint64_t FontAtlas::revision() const {
    return impl_->pages.revision();
}
const std::string& FontAtlas::fontPath() const {
    return impl_->path;
}
std::string FontAtlas::familyName() const {
    // FreeType leaves family_name null when a font does not name its family.
    return impl_->face->family_name ? impl_->face->family_name : std::string();
}

}  // namespace platform::sdl
