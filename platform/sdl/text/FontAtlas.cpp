#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/sdl/text/FontLocator.h"
#include "platform/sdl/text/GlyphPages.h"
#include "platform/sdl/text/GposKerning.h"
#include "platform/sdl/text/LineBreaker.h"
#include "platform/sdl/text/TextLayout.h"
#include "platform/sdl/text/TextMarkup.h"

namespace platform::sdl {

namespace {

// Glyphs are rasterised at the requested size rounded to whole pixels, within these bounds; beyond
// them the quads are scaled, which keeps huge titles from filling pages with a few glyphs.
constexpr int kMinRasterSize = 6;
constexpr int kMaxRasterSize = 128;
constexpr int kTabSpaces = 4;

bool IsInvisibleControl(char32_t cp) {
    return (cp < 0x20 && cp != U'\t') || cp == 0x7F || cp == 0x200B;
}

}  // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    GposKerning gpos;
    bool legacyKerning = false;
    float unitsPerEm = 1000;
    float ascender = 0;  // font units, hhea
    float descender = 0;
    float lineSpacing = 0;
    int currentRasterSize = 0;
    GlyphPages pages;

    struct Raster {
        int page = -1;  // -1: nothing to draw (a blank glyph or one that could not be rendered)
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;  // bitmap origin against the pen, pixels, y up
    };
    std::unordered_map<uint64_t, Raster> rasters;  // key: glyph << 16 | raster size
    std::unordered_map<uint32_t, float> advances;  // font units
    std::unordered_map<uint32_t, int> kerning;     // key: left << 16 | right, font units

    // Scratch reused by every layout.
    std::vector<TextElement> elements;
    std::vector<BreakItem> items;
    std::vector<uint32_t> glyphs;
    std::vector<TextLine> lines;

    ~Impl() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    float Advance(uint32_t glyph) {
        auto it = advances.find(glyph);
        if (it != advances.end()) {
            return it->second;
        }
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
            advance = 0;
        }
        return advances[glyph] = float(advance);
    }

    int Kerning(uint32_t left, uint32_t right) {
        const uint32_t key = (left << 16) | (right & 0xFFFF);
        auto it = kerning.find(key);
        if (it != kerning.end()) {
            return it->second;
        }
        int value = 0;
        if (!gpos.empty()) {
            value = gpos.Get(uint16_t(left), uint16_t(right));
        } else if (legacyKerning) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) == 0) {
                value = int(delta.x);
            }
        }
        return kerning[key] = value;
    }

    const Raster& GetRaster(uint32_t glyph, int size) {
        const uint64_t key = (uint64_t(glyph) << 16) | uint64_t(size);
        auto it = rasters.find(key);
        if (it != rasters.end()) {
            return it->second;
        }
        Raster& raster = rasters[key];
        if (size != currentRasterSize) {
            if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
                return raster;
            }
            currentRasterSize = size;
        }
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
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Create(std::string& error) {
    FontFile font;
    if (!FindCjkFont(FontSearch{}, font, error)) {
        return nullptr;
    }
    return CreateFromFile(font.path, font.faceIndex, error);
}

std::unique_ptr<FontAtlas> FontAtlas::CreateFromFile(const std::string& path, int faceIndex,
                                                     std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) {
        impl->face = nullptr;
        error = "The font file " + path + " (face " + std::to_string(faceIndex) + ") cannot be read";
        return nullptr;
    }
    FT_Face face = impl->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        error = "The font file " + path + " holds no scalable font";
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    impl->path = path;
    impl->unitsPerEm = float(face->units_per_EM);
    impl->ascender = float(face->ascender);
    impl->descender = float(face->descender);
    impl->lineSpacing = std::max(float(face->height), impl->ascender - impl->descender);
    impl->legacyKerning = FT_HAS_KERNING(face);
    FT_ULong length = 0;
    if (FT_IS_SFNT(face) &&
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('G', 'P', 'O', 'S'), 0, nullptr, &length) == 0 && length > 0) {
        std::vector<uint8_t> table(length);
        if (FT_Load_Sfnt_Table(face, FT_MAKE_TAG('G', 'P', 'O', 'S'), 0, table.data(), &length) == 0) {
            impl->gpos = GposKerning(std::move(table));
        }
    }
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(impl)));
}

TextLayoutResult FontAtlas::Layout(const std::string& utf8, float pixelSize, const engine::Rect& box,
                                   engine::TextAlign align, bool wrap, engine::Color color) {
    Impl& m = *impl_;
    TextLayoutResult result;
    if (!(pixelSize > 0) || !std::isfinite(pixelSize)) {
        return result;
    }
    const float scale = m.Scale(pixelSize);
    const float lineHeight = m.LineHeight(pixelSize);
    const int rasterSize = std::clamp(int(std::lround(pixelSize)), kMinRasterSize, kMaxRasterSize);
    const float rasterScale = pixelSize / float(rasterSize);

    ParseText(utf8, m.elements);
    m.items.clear();
    m.glyphs.clear();
    const uint32_t spaceGlyph = FT_Get_Char_Index(m.face, ' ');
    uint32_t previousGlyph = 0;
    bool previousIsGlyph = false;
    for (const TextElement& e : m.elements) {
        BreakItem item;
        uint32_t glyph = 0;
        if (e.kind == TextElement::Kind::Newline) {
            item.newline = true;
            previousIsGlyph = false;
        } else if (e.kind == TextElement::Kind::Sprite) {
            item.advance = lineHeight;
            previousIsGlyph = false;
        } else if (IsInvisibleControl(e.codepoint)) {
            previousIsGlyph = false;
        } else {
            const bool space = IsBreakingSpace(e.codepoint);
            glyph = FT_Get_Char_Index(m.face, e.codepoint == U'\t' ? U' ' : e.codepoint);
            if ((glyph == 0 || e.invalid) && !space) {
                ++result.missingGlyphs;
            }
            if (e.codepoint == U'\t') {
                item.advance = m.Advance(spaceGlyph) * scale * kTabSpaces;
            } else {
                item.advance = m.Advance(glyph) * scale;
            }
            if (previousIsGlyph) {
                item.kernBefore = float(m.Kerning(previousGlyph, glyph)) * scale;
            }
            item.space = space;
            item.cjk = IsCjkCodepoint(e.codepoint);
            item.noBreakBefore = IsNoBreakBefore(e.codepoint);
            item.noBreakAfter = IsNoBreakAfter(e.codepoint);
            previousGlyph = glyph;
            previousIsGlyph = true;
        }
        m.items.push_back(item);
        m.glyphs.push_back(glyph);
    }

    BreakLines(m.items, box.width, wrap, m.lines);
    result.height = m.lines.empty() ? 0.0f : lineHeight * float(m.lines.size());
    float top = box.y;
    switch (align) {
        case engine::TextAlign::MiddleLeft:
        case engine::TextAlign::MiddleCenter:
        case engine::TextAlign::MiddleRight:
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
    const engine::Color spriteColor{1, 1, 1, color.a};

    for (size_t l = 0; l < m.lines.size(); ++l) {
        const TextLine& line = m.lines[l];
        result.width = std::max(result.width, line.width);
        float pen = box.x;
        if (alignCenter) {
            pen = box.x + (box.width - line.width) * 0.5f;
        } else if (alignRight) {
            pen = box.x + box.width - line.width;
        }
        const float lineTop = top + lineHeight * float(l);
        const float baseline = lineTop + baselineOffset;
        for (int i = line.begin; i < line.end; ++i) {
            const BreakItem& item = m.items[size_t(i)];
            if (i > line.begin) {
                pen += item.kernBefore;
            }
            const TextElement& e = m.elements[size_t(i)];
            if (e.kind == TextElement::Kind::Sprite) {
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
                q.spriteIndex = e.spriteIndex;
                result.quads.push_back(q);
            } else if (e.kind == TextElement::Kind::Char && !item.space && !IsInvisibleControl(e.codepoint)) {
                const Impl::Raster& r = m.GetRaster(m.glyphs[size_t(i)], rasterSize);
                if (r.page >= 0) {
                    const float x0 = pen + float(r.left) * rasterScale;
                    const float y0 = baseline - float(r.top) * rasterScale;
                    const float x1 = x0 + float(r.width) * rasterScale;
                    const float y1 = y0 + float(r.height) * rasterScale;
                    const float inv = 1.0f / float(m.pages.pageSize());
                    const float u0 = float(r.x) * inv;
                    const float v0 = float(r.y) * inv;
                    const float u1 = float(r.x + r.width) * inv;
                    const float v1 = float(r.y + r.height) * inv;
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
                    q.atlasPage = r.page;
                    result.quads.push_back(q);
                }
            }
            pen += item.advance;
        }
    }
    return result;
}

int FontAtlas::CountMissingGlyphs(const std::string& utf8) const {
    std::vector<TextElement> elements;
    ParseText(utf8, elements);
    int missing = 0;
    for (const TextElement& e : elements) {
        if (e.kind != TextElement::Kind::Char || IsBreakingSpace(e.codepoint) ||
            IsInvisibleControl(e.codepoint)) {
            continue;
        }
        if (e.invalid || FT_Get_Char_Index(impl_->face, e.codepoint == U'\t' ? U' ' : e.codepoint) == 0) {
            ++missing;
        }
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
    return impl_->face->family_name ? impl_->face->family_name : std::string();
}

}  // namespace platform::sdl
