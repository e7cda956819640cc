/*
 * Packs glyph bitmaps into square pages of white pixels and reports where each one landed. Add
 * widens the bitmap by its gutter and offers it to the existing pages in order through Place; when
 * all refuse, it opens another with NewPage. It then copies the coverage into alpha and advances
 * revision_, which a refused bitmap leaves unchanged.
 */
#include "platform/sdl/text/GlyphPages.h"

namespace platform::sdl {

namespace {

constexpr int kGutter = 1;
// A glyph may go on a shelf up to this much taller than itself; beyond, it opens a new shelf.
constexpr float kShelfSlack = 1.4f;

}  // namespace

GlyphPages::GlyphPages(int pageSize) : pageSize_(pageSize) {}

GlyphPages::Page& GlyphPages::NewPage() {
    auto page = std::make_unique<Page>();
    page->texture.id = engine::MeshData::NextId();
    page->texture.width = pageSize_;
    page->texture.height = pageSize_;
    // The resize zeroes every byte, so alpha starts transparent. The colour must be set here
    // because Add writes alpha only.
    page->texture.rgba.resize(size_t(pageSize_) * pageSize_ * 4);
    for (size_t i = 0; i < page->texture.rgba.size(); i += 4) {
        page->texture.rgba[i] = page->texture.rgba[i + 1] = page->texture.rgba[i + 2] = 255;
    }
    pages_.push_back(std::move(page));
    return *pages_.back();
}

// Expects w and h with the gutter included. The first shelf with room wins: a height of 10 accepts
// shelves 10 to 16 tall. Otherwise a new shelf of exactly this height opens below the last, if the
// page has room.
bool GlyphPages::Place(Page& page, int w, int h, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= h && shelf.height <= h * kShelfSlack + 2 && shelf.x + w <= pageSize_) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    if (page.nextShelfY + h > pageSize_) {
        return false;
    }
    page.shelves.push_back({page.nextShelfY, h, w});
    x = 0;
    y = page.nextShelfY;
    page.nextShelfY += h;
    return true;
}

bool GlyphPages::Add(int width, int height, const uint8_t* coverage, int pitch, Slot& slot) {
    const int w = width + 2 * kGutter;
    const int h = height + 2 * kGutter;
    if (width < 0 || height < 0 || w > pageSize_ || h > pageSize_) {
        return false;
    }
    int x = 0;
    int y = 0;
    int pageIndex = -1;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (Place(*pages_[i], w, h, x, y)) {
            pageIndex = int(i);
            break;
        }
    }
    if (pageIndex < 0) {
        // Cannot fail: the size was checked against the page above, and an empty page has its full
        // height free.
        Place(NewPage(), w, h, x, y);
        pageIndex = int(pages_.size()) - 1;
    }
    engine::TextureData& texture = pages_[size_t(pageIndex)]->texture;
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = coverage + ptrdiff_t(row) * pitch;
        uint8_t* dst = &texture.rgba[(size_t(y + kGutter + row) * pageSize_ + size_t(x + kGutter)) * 4];
        for (int col = 0; col < width; ++col) {
            dst[col * 4 + 3] = src[col];
        }
    }
    slot = {pageIndex, x + kGutter, y + kGutter};
    ++revision_;
    return true;
}

}  // namespace platform::sdl
