/*
 * Reads pair kerning out of a raw GPOS table held in memory. Construction walks from scripts to
 * features to lookups once and keeps only the offsets of usable pair subtables in lookups_. Get
 * then searches those subtables in data_ for each pair, through PairValue, CoverageIndex and
 * GlyphClass. Reads go through U16 and U32, which yield 0 past the end, so a lookup needs no error
 * path of its own.
 */
#include "platform/sdl/text/GposKerning.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace platform::sdl {

namespace {

constexpr uint32_t Tag(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

constexpr uint16_t kPairAdjustment = 2;
constexpr uint16_t kExtension = 9;
constexpr uint16_t kXAdvance = 0x0004;
// Pair-adjustment subtables kept in all: the system fonts have a few dozen, and every glyph pair
// may be looked up in each of them.
constexpr size_t kMaxSubtables = 512;

// Bytes of a value record with the given format (each set bit of the low byte is one 16-bit field).
size_t ValueRecordSize(uint16_t format) {
    // Format 0x0005 has two bits set, so its record takes 4 bytes.
    return 2u * std::popcount(unsigned(format & 0xFF));
}

// Where the XAdvance field sits in a value record, or -1 when the format has none.
int XAdvanceOffset(uint16_t format) {
    if (!(format & kXAdvance)) {
        return -1;
    }
    // Fields are stored in bit order, so the bits below XAdvance count the fields ahead of it:
    // format 0x0007 gives offset 4, format 0x0004 gives 0.
    return 2 * std::popcount(unsigned(format & (kXAdvance - 1)));
}

}  // namespace

// data_ must be filled before the walk reads it. lookups_ stores offsets rather than pointers, so
// it stays valid when the object is copied or moved.
GposKerning::GposKerning(std::vector<uint8_t> table) : data_(std::move(table)) {
    CollectLookups();
}

uint16_t GposKerning::U16(size_t o) const {
    if (o + 2 > data_.size()) {
        return 0;
    }
    return uint16_t((data_[o] << 8) | data_[o + 1]);
}

uint32_t GposKerning::U32(size_t o) const {
    return (uint32_t(U16(o)) << 16) | U16(o + 2);
}

// Comparing start first keeps the subtraction from wrapping below zero.
bool GposKerning::Holds(size_t start, size_t count, size_t entrySize) const {
    return start <= data_.size() && count * entrySize <= data_.size() - start;
}

void GposKerning::CollectLookups() {
    // Ten bytes cover the version and the three list offsets read below. Returning early here or
    // later leaves lookups_ empty, so Get answers 0 for every pair.
    if (data_.size() < 10 || U16(0) != 1) {
        return;
    }
    const size_t scriptList = U16(4);
    const size_t featureList = U16(6);
    const size_t lookupList = U16(8);
    if (!scriptList || !featureList || !lookupList) {
        return;
    }
    // Every array entry read below costs one from this budget. An honest table spends each of its
    // bytes on one entry at most; a damaged one whose offsets make the same bytes count again and
    // again is cut off after as many entries as it has pairs of bytes.
    size_t budget = data_.size() / 2;
    // A refused request also empties the budget, so later requests for one or more entries fail
    // too, however small.
    auto spend = [&budget](size_t entries) {
        if (entries > budget) {
            budget = 0;
            return false;
        }
        budget -= entries;
        return true;
    };

    // The features of the Latin script (or the default one), so that one script's kerning is not
    // applied twice through several scripts' copies of the same feature.
    std::vector<uint16_t> featureIndices;
    const uint16_t scriptCount = U16(scriptList);
    if (!Holds(scriptList + 2, scriptCount, 6) || !spend(scriptCount)) {
        return;
    }
    // DFLT is consulted only when no latn record yielded a feature index, and the inner loop stops
    // at the first record that yields one.
    for (uint32_t wanted : {Tag('l', 'a', 't', 'n'), Tag('D', 'F', 'L', 'T')}) {
        for (uint16_t s = 0; s < scriptCount && featureIndices.empty(); ++s) {
            const size_t record = scriptList + 2 + 6u * s;
            if (U32(record) != wanted) {
                continue;
            }
            const size_t script = scriptList + U16(record + 4);
            // This is the script's default language system; 0 means it has none. Language-specific
            // systems are not consulted.
            const size_t langSysOffset = U16(script);
            if (!langSysOffset) {
                continue;
            }
            const size_t langSys = script + langSysOffset;
            // The required feature is stored apart from the counted list, and 0xFFFF means there
            // is none.
            if (U16(langSys + 2) != 0xFFFF) {
                featureIndices.push_back(U16(langSys + 2));
            }
            const uint16_t count = U16(langSys + 4);
            if (!Holds(langSys + 6, count, 2) || !spend(count)) {
                continue;
            }
            for (uint16_t f = 0; f < count; ++f) {
                featureIndices.push_back(U16(langSys + 6 + 2u * f));
            }
        }
        if (!featureIndices.empty()) {
            break;
        }
    }
    const uint16_t featureCount = U16(featureList);
    if (!Holds(featureList + 2, featureCount, 6)) {
        return;
    }
    // With no index from either script, every feature becomes a candidate; the tag test below
    // still keeps only kerning.
    if (featureIndices.empty()) {
        for (uint16_t f = 0; f < featureCount; ++f) {
            featureIndices.push_back(f);
        }
    }
    // Sorting brings duplicates together for unique, so a feature that is both required and listed
    // is visited once.
    std::sort(featureIndices.begin(), featureIndices.end());
    featureIndices.erase(std::unique(featureIndices.begin(), featureIndices.end()), featureIndices.end());

    std::vector<uint16_t> lookupIndices;
    for (uint16_t f : featureIndices) {
        if (f >= featureCount) {
            continue;
        }
        const size_t record = featureList + 2 + 6u * f;
        if (U32(record) != Tag('k', 'e', 'r', 'n')) {
            continue;
        }
        const size_t feature = featureList + U16(record + 4);
        const uint16_t count = U16(feature + 2);
        if (!Holds(feature + 4, count, 2) || !spend(count)) {
            continue;
        }
        for (uint16_t k = 0; k < count; ++k) {
            lookupIndices.push_back(U16(feature + 4 + 2u * k));
        }
    }
    // Several kern features may share a lookup, and applying it twice would double its adjustment.
    std::sort(lookupIndices.begin(), lookupIndices.end());
    lookupIndices.erase(std::unique(lookupIndices.begin(), lookupIndices.end()), lookupIndices.end());

    const uint16_t lookupCount = U16(lookupList);
    if (!Holds(lookupList + 2, lookupCount, 2)) {
        return;
    }
    std::unordered_set<size_t> seenLookups;  // offsets: two indices naming one lookup apply it once
    size_t kept = 0;
    for (uint16_t index : lookupIndices) {
        if (index >= lookupCount) {
            continue;
        }
        const size_t lookup = lookupList + U16(lookupList + 2 + 2u * index);
        if (!seenLookups.insert(lookup).second) {
            continue;
        }
        const uint16_t type = U16(lookup);
        const uint16_t subtableCount = U16(lookup + 4);
        if (!Holds(lookup + 6, subtableCount, 2) || !spend(subtableCount)) {
            continue;
        }
        std::vector<size_t> subtables;
        std::unordered_set<size_t> listed;
        for (uint16_t s = 0; s < subtableCount && kept < kMaxSubtables; ++s) {
            size_t subtable = lookup + U16(lookup + 6 + 2u * s);
            uint16_t subtableType = type;
            // An extension subtable wraps another one: the real type is at byte 2 and a 32-bit
            // offset, counted from the wrapper itself, at byte 4. The type must be read before
            // subtable moves on to the target.
            if (type == kExtension && U16(subtable) == 1) {
                subtableType = U16(subtable + 2);
                subtable += U32(subtable + 4);
            }
            const uint16_t format = U16(subtable);
            // A pair subtable's fixed part must lie inside the table; one listed twice counts once.
            const size_t fixedPart = format == 1 ? 10 : 16;
            // The insert comes last, so an offset is recorded only after it has passed the other
            // tests. A format read past the end is 0 and is rejected here.
            if (subtableType != kPairAdjustment || (format != 1 && format != 2) ||
                !Holds(subtable, 1, fixedPart) || !listed.insert(subtable).second) {
                continue;
            }
            subtables.push_back(subtable);
            ++kept;
        }
        // Lookups without a usable subtable are dropped, which lets empty() tell whether there is
        // any kerning to look up.
        if (!subtables.empty()) {
            lookups_.push_back(std::move(subtables));
        }
    }
}

// Binary search, so the glyphs or ranges must be in ascending order. Format 1 lists single glyphs
// and the position is the index. Format 2 lists ranges with a starting index: for glyphs 40 to 50
// starting at index 7, glyph 43 gives 10. Returns -1 for an uncovered glyph or an unknown format.
int GposKerning::CoverageIndex(size_t coverage, uint16_t glyph) const {
    const uint16_t format = U16(coverage);
    const uint16_t count = U16(coverage + 2);
    int lo = 0;
    int hi = int(count) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (format == 1) {
            const uint16_t g = U16(coverage + 4 + 2u * mid);
            if (g == glyph) {
                return mid;
            }
            if (g < glyph) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        } else if (format == 2) {
            const size_t range = coverage + 4 + 6u * mid;
            const uint16_t start = U16(range);
            const uint16_t end = U16(range + 2);
            if (glyph < start) {
                hi = mid - 1;
            } else if (glyph > end) {
                lo = mid + 1;
            } else {
                return U16(range + 4) + (glyph - start);
            }
        } else {
            return -1;
        }
    }
    return -1;
}

// A glyph that is not listed belongs to class 0, which is a real class with its own values, not an
// error. Format 1 is an array beginning at a start glyph: with start 10 and count 5, glyph 12
// reads the third entry. Format 2 is searched by range.
int GposKerning::GlyphClass(size_t classDef, uint16_t glyph) const {
    const uint16_t format = U16(classDef);
    if (format == 1) {
        const uint16_t start = U16(classDef + 2);
        const uint16_t count = U16(classDef + 4);
        if (glyph < start || glyph - start >= count) {
            return 0;
        }
        return U16(classDef + 6 + 2u * (glyph - start));
    }
    if (format == 2) {
        int lo = 0;
        int hi = int(U16(classDef + 2)) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const size_t range = classDef + 4 + 6u * mid;
            if (glyph < U16(range)) {
                hi = mid - 1;
            } else if (glyph > U16(range + 2)) {
                lo = mid + 1;
            } else {
                return U16(range + 4);
            }
        }
    }
    return 0;
}

// True when the subtable covers the pair (it then decides the lookup's value, possibly zero).
bool GposKerning::PairValue(size_t subtable, uint16_t left, uint16_t right, int& value) const {
    // Coverage speaks for the left glyph only; the right one is matched below, by pair record or
    // by class.
    const int coverageIndex = CoverageIndex(subtable + U16(subtable + 2), left);
    if (coverageIndex < 0) {
        return false;
    }
    const uint16_t format1 = U16(subtable + 4);
    const uint16_t format2 = U16(subtable + 6);
    const size_t size1 = ValueRecordSize(format1);
    const size_t size2 = ValueRecordSize(format2);
    const int xAdvance = XAdvanceOffset(format1);
    if (U16(subtable) == 1) {
        // The coverage index selects a pair set, so it must stay below the number of pair sets.
        if (coverageIndex >= U16(subtable + 8)) {
            return false;
        }
        const size_t pairSet = subtable + U16(subtable + 10 + 2u * coverageIndex);
        // Each record is the second glyph followed by both value records. The second value is
        // never read, but its size counts towards the step between records.
        const size_t recordSize = 2 + size1 + size2;
        int lo = 0;
        int hi = int(U16(pairSet)) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const size_t record = pairSet + 2 + recordSize * mid;
            const uint16_t second = U16(record);
            if (second < right) {
                lo = mid + 1;
            } else if (second > right) {
                hi = mid - 1;
            } else {
                // The stored value is signed: 0xFFCE means -50. A format without XAdvance still
                // decides the pair, with 0.
                value = xAdvance < 0 ? 0 : int16_t(U16(record + 2 + xAdvance));
                return true;
            }
        }
        // The left glyph is covered but this pair is not listed, so a later subtable of the same
        // lookup may still supply it.
        return false;
    }
    const int class1 = GlyphClass(subtable + U16(subtable + 8), left);
    const int class2 = GlyphClass(subtable + U16(subtable + 10), right);
    const uint16_t class1Count = U16(subtable + 12);
    const uint16_t class2Count = U16(subtable + 14);
    if (class1 >= class1Count || class2 >= class2Count) {
        return false;
    }
    // The values form a matrix with one row per left class. With 4 right classes, 2-byte cells,
    // left class 2 and right class 1, the cell is number 9, at byte 16 + 18 = 34.
    const size_t record = subtable + 16 + (size_t(class1) * class2Count + class2) * (size1 + size2);
    value = xAdvance < 0 ? 0 : int16_t(U16(record + xAdvance));
    return true;
}

size_t GposKerning::subtableCount() const {
    size_t count = 0;
    for (const auto& subtables : lookups_) {
        count += subtables.size();
    }
    return count;
}

// Within a lookup the first subtable that decides the pair wins, even with 0; separate lookups add
// up. Subtables offering -30 and -5 in one lookup and -10 in another give -40.
int GposKerning::Get(uint16_t left, uint16_t right) const {
    int total = 0;
    for (const auto& subtables : lookups_) {
        for (size_t subtable : subtables) {
            int value = 0;
            if (PairValue(subtable, left, right, value)) {
                total += value;
                break;
            }
        }
    }
    return total;
}

}  // namespace platform::sdl
