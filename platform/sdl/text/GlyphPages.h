// Fixed-size RGBA pages that glyph bitmaps are packed into, shelf by shelf. Pixels are white with
// the glyph coverage in alpha, and every glyph keeps a transparent gutter so that filtering never
// bleeds a neighbour in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace platform::sdl {

class GlyphPages {
public:
    explicit GlyphPages(int pageSize = 1024);

    struct Slot {
        int page = 0;
        int x = 0;  // top left of the glyph's pixels (inside the gutter)
        int y = 0;
    };
    // Copies a w × h coverage bitmap (`pitch` bytes per row) into a free place; false when it is larger
    // than a page.
    bool Add(int width, int height, const uint8_t* coverage, int pitch, Slot& slot);

    int pageSize() const { return pageSize_; }
    int pageCount() const { return int(pages_.size()); }
    const engine::TextureData& page(int i) const { return pages_[size_t(i)]->texture; }
    uint64_t revision() const { return revision_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;  // first free column
    };
    struct Page {
        engine::TextureData texture;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    Page& NewPage();

    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;  // stable addresses: page() hands out references
    uint64_t revision_ = 0;
};

}  // namespace platform::sdl
