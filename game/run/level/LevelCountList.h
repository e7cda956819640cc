// A persisted count per level (entry level - 1): how often each level was started, or failed.
// The list only grows, and only up to the highest level that was counted.
#pragma once

#include <vector>

namespace frimble {

class LevelCountList {
public:
    // `settingKey`: the settings object the list is stored under.
    explicit LevelCountList(const char* settingKey) : key_(settingKey) {}

    // Takes the list the launch read; nothing is written back.
    void Init(std::vector<int> group) { group_ = std::move(group); }
    // Appends zeros until the list holds `level` entries, then stores it (also when it held them).
    void Fix(int level);
    void Save() const;
    // Fills up to `level`, then counts one for it; each step is stored. A level below 1 is
    // reported and changes nothing.
    void Add(int level);
    // The entry of a counted level; a level outside 1 to the list's length is reported and reads 0.
    int Get(int level) const;

    const std::vector<int>& Group() const { return group_; }

private:
    const char* key_;
    std::vector<int> group_;
};

}  // namespace frimble
