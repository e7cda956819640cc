#include "platform/sdl/text/TextShaper.h"

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <string>
#include <utility>

namespace platform::sdl {

namespace {

// Characters HarfBuzz keeps on either side of a run as context (HB_BUFFER_CONTEXT_LENGTH).
constexpr int kContext = 5;
// Runs kept shaped: labels are laid out again every frame. Past this many the cache starts afresh.
constexpr size_t kCachedRuns = 1024;

bool SharedByScripts(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper(FT_FaceRec_* face)
    : font_(hb_ft_font_create_referenced(face)), buffer_(hb_buffer_create()) {
    // HarfBuzz's own table readers instead of FreeType's metrics calls, which answer at the
    // face's current pixel size (set for rasterising); at a scale of one em the positions come out
    // in unrounded font units.
    hb_ot_font_set_funcs(font_);
    const int unitsPerEm = int(hb_face_get_upem(hb_font_get_face(font_)));
    hb_font_set_scale(font_, unitsPerEm, unitsPerEm);
}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
}

void TextShaper::Shape(const std::vector<uint32_t>& text, int begin, int end, std::vector<ShapedGlyph>& out) {
    if (end <= begin) {
        return;
    }
    // The key: the run and the context HarfBuzz keeps around it, with their lengths.
    const int before = std::min(begin, kContext);
    const int after = std::min(int(text.size()) - end, kContext);
    key_.assign({char32_t(before), char32_t(end - begin)});
    for (int i = begin - before; i < end + after; ++i) {
        key_ += char32_t(text[size_t(i)]);
    }
    auto cached = cache_.find(key_);
    if (cached == cache_.end()) {
        if (cache_.size() >= kCachedRuns) {
            cache_.clear();
        }
        cached = cache_.emplace(key_, std::vector<ShapedGlyph>()).first;
        ShapeUncached(text, begin, end, cached->second);
        for (ShapedGlyph& glyph : cached->second) {
            glyph.cluster -= begin;
        }
    }
    out.reserve(out.size() + cached->second.size());
    for (ShapedGlyph glyph : cached->second) {
        glyph.cluster += begin;
        out.push_back(glyph);
    }
}

void TextShaper::ShapeUncached(const std::vector<uint32_t>& text, int begin, int end,
                               std::vector<ShapedGlyph>& out) {
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_codepoints(buffer_, text.data(), int(text.size()), unsigned(begin), end - begin);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font_, buffer_, nullptr, 0);
    // Lines are laid out left to right; a right-to-left run keeps its glyphs in text order.
    if (HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer_))) {
        hb_buffer_reverse(buffer_);
    }
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    out.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        // Kerning narrows; a glyph never takes the pen back (a font may pile up adjustments).
        out.push_back({infos[g].codepoint, int(infos[g].cluster), std::max(positions[g].x_advance, 0),
                       positions[g].x_offset, positions[g].y_offset,
                       (hb_glyph_info_get_glyph_flags(&infos[g]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0});
    }
}

void SplitByScript(const std::vector<uint32_t>& text, int begin, int end,
                   std::vector<std::pair<int, int>>& runs) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    int start = begin;
    hb_script_t current = HB_SCRIPT_INVALID;
    for (int i = begin; i < end; ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[size_t(i)]);
        if (SharedByScripts(script) || script == current) {
            continue;
        }
        if (current != HB_SCRIPT_INVALID) {
            runs.emplace_back(start, i);
            start = i;
        }
        current = script;
    }
    if (end > start) {
        runs.emplace_back(start, end);
    }
}

}  // namespace platform::sdl
