// Pair kerning read from a font's OpenType GPOS table (the 'kern' feature's pair-adjustment
// lookups). The CJK system fonts carry their Latin kerning only there; FreeType's own kerning call
// reads just the legacy 'kern' table. Every read is bounds-checked: a damaged table gives no kerning,
// never a fault. Counts must fit the bytes the table has, and the work of reading it grows with its
// size only, so a small damaged table can neither take much memory nor slow every glyph pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

class GposKerning {
public:
    GposKerning() = default;
    explicit GposKerning(std::vector<uint8_t> table);

    bool empty() const { return lookups_.empty(); }
    // Pair-adjustment subtables kept over all lookups (each distinct one once).
    size_t subtableCount() const;
    // The advance adjustment of glyph `left` when `right` follows it, in font units.
    int Get(uint16_t left, uint16_t right) const;

private:
    uint16_t U16(size_t offset) const;
    uint32_t U32(size_t offset) const;
    // True when `count` entries of `entrySize` bytes from `start` lie inside the table.
    bool Holds(size_t start, size_t count, size_t entrySize) const;
    int CoverageIndex(size_t coverage, uint16_t glyph) const;
    int GlyphClass(size_t classDef, uint16_t glyph) const;
    bool PairValue(size_t subtable, uint16_t left, uint16_t right, int& value) const;
    void CollectLookups();

    std::vector<uint8_t> data_;
    std::vector<std::vector<size_t>> lookups_;  // per lookup: offsets of its pair-adjustment subtables
};

}  // namespace platform::sdl
