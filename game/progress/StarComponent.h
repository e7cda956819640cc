// The stars earned per level, persisted as a list: entry i belongs to level i + 1 of the Level
// table (-1 locked, 0 open without stars, 1 to 3 the stars earned). Earning stars opens the next
// level, and a star total that reaches a block's threshold opens the first level of that block of
// ten. When the Level table has loaded, the list is filled up to one entry per level. The current
// level's row and the number of designed levels come from the level component, through the level
// source that the composition root hands in.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "framework/base/FrameworkComponent.h"
#include "game/progress/TableCapture.h"

namespace frimble {

class StarComponent : public framework::FrameworkComponent {
public:
    // What a loaded table's asset name contains when it is the Level table.
    static constexpr const char* kLevelTableFilter = "Level";

    StarComponent() { SetFrameMessages(0); }

    std::vector<int>& GetStarGroup() { return starGroup; }
    const std::array<int, 9>& GetStarUnlockCountGroup() const { return starUnlockCountGroup; }
    // Three per entry, locked levels included.
    int GetAllStarCount() const;
    // The sum of the entries of open levels.
    int GetCurrentHaveAllStarCount() const;
    // Where the current level's 1-based row of table Level (GetRealResDataLevel) and the number of
    // designed levels (WholeResLevel) come from. Without a source both read 1, as the level
    // component reads before table Level has loaded.
    void SetLevelSource(std::function<int()> realResDataLevel, std::function<int()> wholeResLevel) {
        realResDataLevel_ = std::move(realResDataLevel);
        wholeResLevel_ = std::move(wholeResLevel);
    }
    int RealResDataLevel() const { return realResDataLevel_ ? realResDataLevel_() : 1; }
    int WholeResLevel() const { return wholeResLevel_ ? wholeResLevel_() : 1; }

    // The entry of the current level's row; -1 (locked) for a row the list does not hold.
    int GetCurrentLevelStar() const;
    // The stars earned in the current level, from the data node "Star.CurrentLevelCount" (0 unset).
    static int GetShouldAddStarCount();
    // Records GetShouldAddStarCount() for the current level's row when it beats what the row
    // holds, opens the next level and, when the total reaches the next block's threshold, that
    // block's first level; then saves. Stars never drop.
    void SetCurrentLevelStarAndUpdateAllGroup();
    void SaveStar();
    void InitStarGroup(std::vector<int> tempStarGroup);
    // After 10 ms of game time: appends locked entries up to the number of designed levels (never
    // removes any), then saves.
    engine::Task<void> FixStarGroup();
    void OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);

    std::vector<int> starGroup;
    std::array<int, 9> starUnlockCountGroup{0, 10, 20, 30, 40, 50, 60, 70, 80};

protected:
    void Start() override;

private:
    static engine::Task<void> FixStarGroupAfterDelay(engine::WeakRef<StarComponent> self);
    void FillUpToLevelCount();

    TableCapture levelTable_;
    std::function<int()> realResDataLevel_;
    std::function<int()> wholeResLevel_;
};

}  // namespace frimble
