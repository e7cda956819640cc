#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/text/GposKerning.h"

using platform::sdl::GposKerning;

namespace {

constexpr uint16_t kLeft = 5, kRight = 7;
constexpr int16_t kAdvance = -50;

// A GPOS table with one 'kern' feature naming `indices` lookups, every lookup-list entry pointing at
// one lookup of `subtableClaim` subtables whose offsets (as many as `subtableOffsets`) lead to one
// pair subtable kerning kLeft, kRight by kAdvance.
struct GposWriter {
    // Room for the header from the start: growing an empty byte vector trips a false
    // -Wstringop-overflow of GCC 12 at -O3.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(20, 0);
    void Put(size_t at, uint16_t v) {
        if (bytes.size() < at + 2)
            bytes.resize(at + 2);
        bytes[at] = uint8_t(v >> 8);
        bytes[at + 1] = uint8_t(v);
    }
};

std::vector<uint8_t> KernTable(uint16_t indices, uint16_t subtableClaim, uint16_t subtableOffsets,
                               uint16_t subtableAt = 0) {
    GposWriter w;
    const size_t feature = 20, lookupList = feature + 4 + 2u * indices;
    const size_t lookup = lookupList + 2 + 2u * indices;
    const size_t pair = lookup + 6 + 2u * subtableOffsets;
    w.Put(0, 1);  // version 1.0
    w.Put(2, 0);
    w.Put(4, 10);  // script list: no scripts, so every feature counts
    w.Put(6, 12);  // feature list
    w.Put(8, uint16_t(lookupList));
    w.Put(10, 0);
    w.Put(12, 1);  // one feature record: 'kern'
    w.Put(14, uint16_t('k' << 8 | 'e'));
    w.Put(16, uint16_t('r' << 8 | 'n'));
    w.Put(18, uint16_t(feature - 12));
    w.Put(feature, 0);
    w.Put(feature + 2, indices);
    for (uint16_t i = 0; i < indices; ++i)
        w.Put(feature + 4 + 2u * i, i);
    w.Put(lookupList, indices);
    for (uint16_t i = 0; i < indices; ++i)
        w.Put(lookupList + 2 + 2u * i, uint16_t(lookup - lookupList));
    w.Put(lookup, 2);  // pair adjustment
    w.Put(lookup + 2, 0);
    w.Put(lookup + 4, subtableClaim);
    for (uint16_t s = 0; s < subtableOffsets; ++s)
        w.Put(lookup + 6 + 2u * s, subtableAt ? subtableAt : uint16_t(pair - lookup));
    if (subtableOffsets == 0)
        return w.bytes;
    // Format 1: coverage of kLeft, one pair set holding kRight with an x advance.
    w.Put(pair, 1);
    w.Put(pair + 2, 12);      // coverage
    w.Put(pair + 4, 0x0004);  // value format 1: x advance
    w.Put(pair + 6, 0);
    w.Put(pair + 8, 1);    // one pair set
    w.Put(pair + 10, 18);  // at pair + 18
    w.Put(pair + 12, 1);   // coverage format 1, one glyph
    w.Put(pair + 14, 1);
    w.Put(pair + 16, kLeft);
    w.Put(pair + 18, 1);  // one pair
    w.Put(pair + 20, kRight);
    w.Put(pair + 22, uint16_t(kAdvance));
    return w.bytes;
}

// Damaged tables claim more than they hold; what they claim is bounded by their bytes, and one
// lookup or subtable named many times counts once.
TEST(GposKerningLimits, ClaimsAreBoundedByTheTablesBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> table;
        size_t subtables;
        int kerning;
    };
    const Case cases[] = {
        {"an honest table", KernTable(1, 1, 1), 1, kAdvance},
        {"2,000 lookups of 65,535 subtables in 8 KB", KernTable(2000, 65535, 0), 0, 0},
        {"2,000 indices naming one lookup", KernTable(2000, 1, 1), 1, kAdvance},
        {"one subtable listed 3,000 times", KernTable(1, 3000, 3000), 1, kAdvance},
        {"a subtable count past the end", KernTable(1, 100, 1), 0, 0},
        {"a subtable past the end", KernTable(1, 1, 1, 0xFF00), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GposKerning kerning(c.table);
        EXPECT_EQ(kerning.subtableCount(), c.subtables);
        EXPECT_EQ(kerning.Get(kLeft, kRight), c.kerning);
        EXPECT_EQ(kerning.Get(kLeft, kRight + 1), 0);
        EXPECT_EQ(kerning.Get(kRight, kLeft), 0);
    }
    EXPECT_LT(KernTable(2000, 65535, 0).size(), 8200u);
}

}  // namespace
