/*
 * Keeps one count per level in a vector and stores the whole list from both Fix and Add. Add lets
 * Fix grow the list before it indexes it, so the entry exists.
 */
#include "game/run/level/LevelCountList.h"

#include <cstddef>

#include "framework/core/Log.h"
#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"

namespace frimble {

void LevelCountList::Fix(int level) {
    // The sign is tested first because a negative level cast to `size_t` becomes huge. With 3
    // entries, level 5 appends two zeros and level 2 drops nothing.
    if (level > 0 && static_cast<size_t>(level) > group_.size())
        group_.resize(static_cast<size_t>(level), 0);
    Save();
}

void LevelCountList::Save() const {
    ProgressStore::SaveList(key_, group_);
}

void LevelCountList::Add(int level) {
    if (level < 1) {
        framework::Log::Error("'{0}': level {1} is out of range; levels start at 1. Nothing is counted.",
                              key_, level);
        return;
    }
    Fix(level);
    int& entry = group_[static_cast<size_t>(level - 1)];
    entry = Counter::Add(entry, 1);
    Save();
}

int LevelCountList::Get(int level) const {
    if (level < 1 || static_cast<size_t>(level) > group_.size()) {
        framework::Log::Error("'{0}': level {1} is out of range; {2} levels are counted.", key_, level,
                              group_.size());
        return 0;
    }
    return group_[static_cast<size_t>(level - 1)];
}

}  // namespace frimble
