/*
 * Finds the first texture in a growing series of sizes that holds a set of rectangles, and copies
 * sprites into it. BuildAtlas turns the sprites into sizes and calls Pack, which sorts them and
 * runs TryPack on one candidate after another. Each try starts with a new Bin and a cleared
 * result, so nothing carries over from a failed one. Results are stored by input index, whatever
 * order the rectangles were placed in.
 */
#include "tools/atlas_packer/Packer.h"

#include <algorithm>
#include <numeric>

namespace tools::atlas {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not intersect, and Split
// keeps such a free rectangle whole.
bool Intersects(const PackedRect& a, const PackedRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const PackedRect& outer, const PackedRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// One MaxRects bin: the free rectangles shrink as rectangles are placed.
class Bin {
public:
    Bin(int w, int h) { free_.push_back({0, 0, w, h}); }

    bool Insert(int w, int h, PackedRect& out) {
        int bestShort = INT32_MAX;
        int bestLong = INT32_MAX;
        bool found = false;
        for (const PackedRect& f : free_) {
            if (w <= f.w && h <= f.h) {
                // The tightest fit wins: a 10 x 10 slot in a 12 x 40 free rectangle leaves 2 and
                // 30, so it scores 2, and 30 only breaks ties. On a full tie the earlier free
                // rectangle stays chosen.
                const int shortSide = std::min(f.w - w, f.h - h);
                const int longSide = std::max(f.w - w, f.h - h);
                if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                    out = {f.x, f.y, w, h};
                    bestShort = shortSide;
                    bestLong = longSide;
                    found = true;
                }
            }
        }
        if (!found) {
            return false;
        }
        Split(out);
        return true;
    }

private:
    // Cuts the used slot out of the free rectangles, leaving up to four strips of each, which span
    // its full height or width and so may overlap. A 12 x 12 slot in the corner of a free 62 x 62
    // leaves 50 x 62 on the right and 62 x 50 below. Because of the overlap the slot must be cut
    // from every free rectangle it meets, not just the one it was put in.
    void Split(const PackedRect& used) {
        std::vector<PackedRect> next;
        for (const PackedRect& f : free_) {
            if (!Intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) {
                next.push_back({f.x, f.y, used.x - f.x, f.h});
            }
            if (used.x + used.w < f.x + f.w) {
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            }
            if (used.y > f.y) {
                next.push_back({f.x, f.y, f.w, used.y - f.y});
            }
            if (used.y + used.h < f.y + f.h) {
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
            }
        }
        // Drop free rectangles held inside others.
        free_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                // Equal rectangles contain each other; the index test then drops only the later
                // one, as dropping both would lose free space.
                inside = i != j && Contains(next[j], next[i]) && (!Contains(next[i], next[j]) || j < i);
            }
            if (!inside) {
                free_.push_back(next[i]);
            }
        }
    }

    std::vector<PackedRect> free_;
};

bool TryPack(const std::vector<PackedRect>& sizes, const std::vector<size_t>& order, int padding, int w,
             int h, std::vector<PackedRect>& placed) {
    // The bin is one padding wider and taller so that the last column and row keep a margin too.
    Bin bin(w - padding, h - padding);
    placed.assign(sizes.size(), {});
    for (size_t i : order) {
        PackedRect r;
        if (!bin.Insert(sizes[i].w + padding, sizes[i].h + padding, r)) {
            return false;
        }
        // The slot holds its padding on the left and top: with padding 2, a 10 x 10 sprite takes
        // 12 x 12 and sits 2 pixels in from the slot's corner.
        placed[i] = {r.x + padding, r.y + padding, sizes[i].w, sizes[i].h};
    }
    return true;
}

}  // namespace

bool Pack(const std::vector<PackedRect>& sizes, int padding, int maxSize, int& atlasWidth, int& atlasHeight,
          std::vector<PackedRect>& placed) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest; ties keep the input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) {
            return sizes[a].h > sizes[b].h;
        }
        return sizes[a].w > sizes[b].w;
    });
    long long area = 0;
    for (const PackedRect& s : sizes) {
        // The slots cannot overlap, so their summed area is a lower bound that rules out hopeless
        // sizes without a try. The cast widens before the multiplication.
        area += (long long)(s.w + padding) * (s.h + padding);
    }
    // Candidate sizes from small to large: square, then twice as wide as high.
    for (int side = 32; side <= maxSize; side *= 2) {
        // The order tried is 32 x 16, 32 x 32, 64 x 32, 64 x 64 and so on.
        for (int h : {side / 2, side}) {
            if (h < 16 || (long long)side * h < area) {
                continue;
            }
            if (TryPack(sizes, order, padding, side, h, placed)) {
                atlasWidth = side;
                atlasHeight = h;
                return true;
            }
        }
    }
    return false;
}

bool BuildAtlas(const std::vector<Sprite>& sprites, int padding, int extrude, int maxSize, Image& atlas,
                std::vector<PackedRect>& placed, std::string& error) {
    std::vector<PackedRect> sizes;
    for (const Sprite& s : sprites) {
        if (s.image.width <= 0 || s.image.height <= 0) {
            error = s.name + " is empty";
            return false;
        }
        sizes.push_back({0, 0, s.image.width, s.image.height});
    }
    // Neighbours are at least one padding apart, so each may spread over half the gap: padding 3
    // allows 1 pixel, padding 1 allows none.
    extrude = std::min(extrude, padding / 2);
    int w = 0;
    int h = 0;
    if (!Pack(sizes, padding, maxSize, w, h, placed)) {
        error = "the sprites do not fit in " + std::to_string(maxSize) + " x " + std::to_string(maxSize);
        return false;
    }
    atlas.width = w;
    atlas.height = h;
    atlas.rgba.assign(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Image& src = sprites[i].image;
        const PackedRect& r = placed[i];
        for (int y = -extrude; y < r.h + extrude; ++y) {
            // Clamping takes positions outside the sprite to its nearest edge pixel, so row -1
            // repeats row 0, and the corners are filled as well.
            const int sy = std::clamp(y, 0, src.height - 1);
            for (int x = -extrude; x < r.w + extrude; ++x) {
                const int sx = std::clamp(x, 0, src.width - 1);
                const uint8_t* p = &src.rgba[(size_t(sy) * src.width + sx) * 4];
                std::copy_n(p, 4, &atlas.rgba[(size_t(r.y + y) * w + size_t(r.x + x)) * 4]);
            }
        }
    }
    return true;
}

}  // namespace tools::atlas
