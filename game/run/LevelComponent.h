// The player's level number (persisted as "Setting.GameLevel"), the designed levels of table
// Level, the road sequence of the level about to be played (designed, or generated from built-in
// road-type sequences once the designed levels are passed) and the persisted per-level start and
// failure counts.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "framework/base/FrameworkComponent.h"
#include "game/progress/CapturedTable.h"
#include "game/progress/TableCapture.h"
#include "game/run/GameMode.h"
#include "game/run/level/LevelCountList.h"
#include "game/shell/datatable/DRLevel.h"

namespace frimble {

class LevelComponent : public framework::FrameworkComponent {
public:
    // What a loaded table's asset name contains when it is table Level (its text form only).
    static constexpr const char* kLevelTableFilter = "/Level.txt";
    // What a loaded table's asset name contains when it is table Road; for whoever starts
    // InitRoadCountDic on that load.
    static constexpr const char* kRoadTableFilter = "/Road.txt";
    // A variant of the wrong parity is redrawn at most this often before it is taken anyway.
    static constexpr int kMaxVariantDraws = 10000;
    // The road types of the generated levels, used in turn.
    static const std::array<std::vector<int>, 4>& RoadGroup();

    LevelComponent();

    // 1-based, no upper bound.
    int ShowPlayerLevel() const { return showPlayerLevel; }
    // The shown level of the entry's level component; 1 while there is none.
    static int ShownLevel();
    // GetRealResDataLevel and WholeResLevel of the entry's level component; 1 while there is none.
    static int CurrentRealResDataLevel();
    static int CurrentWholeResLevel();
    // The designed levels: table Level's row count once it has loaded, 1 before.
    int WholeResLevel() const { return wholeResLevel; }
    // Sets the level, stores it and saves the store at once.
    void SetShowLevel(int level);
    // The next level, stored at once.
    void AddLevel();
    // Stores the next level for the next launch and leaves this one's number as it is, so a level
    // counts as passed however the player leaves its result.
    void SaveNextLevel();

    // The 1-based row of table Level the current level plays: levels past the table cycle through
    // it; with an empty table the level number itself.
    int GetRealResDataLevel() const;
    // The scene name of that row; empty (reported) when the row is not there.
    std::string GetCurrentLevelSceneName() const;
    int GetRealResDataLevelTypeId() const;
    bool IsDesignedLevel() const { return wholeResLevel >= showPlayerLevel; }

    // The road ids of the level to build, in road order: designed or generated. Empty when the
    // level can not be built (a damaged row, a table not loaded); build nothing then.
    std::vector<int> GetLevelEntityId();
    // The current row's road ids; a piece that is not a decimal integer fails the whole row. A
    // road id that table Road (when loaded) does not have is reported and left out, since the
    // road builder places each road by its row's length.
    std::vector<int> GetDesignedSeed() const;
    // A level from the next built-in road-type sequence, drawing each road's variant at random:
    // even at even positions, odd at odd ones, so no two neighbouring roads of a type look alike.
    // A road type without rows in table Road is reported and left out.
    std::vector<int> GetCustomSeed();
    // A road id of `typeId` with a variant of the asked parity; 0 when table Road has no variant
    // of that type. Without a variant of the asked parity any variant is taken (reported).
    int GetSeedEntityId(int typeId, bool isEven) const;
    // Counts the variants of each road type in table Road, waiting a frame at a time until the
    // table is in the store. Runs once a launch: the run's road builder must start it
    // (fire-and-forget) when table Road has loaded (kRoadTableFilter); a second run is reported
    // and counts nothing.
    engine::Task<void> InitRoadCountDic();
    // Road type -> number of its variants; empty until InitRoadCountDic has found table Road.
    const std::map<int, int>& RoadCountDic() const { return roadCountDic; }
    // The built-in sequence the next generated level uses; starts at 0 on every launch.
    int RoadGroupId() const { return roadGroupId; }
    // The road ids of the last generated level.
    const std::vector<int>& OldSeedGroup() const { return oldSeedGroup; }

    // The lists the launch read; nothing is written back.
    void InitLevelStartCountGroup(std::vector<int> group) { levelStartCountGroup.Init(std::move(group)); }
    void InitLevelFailedCountGroup(std::vector<int> group) { levelFailedCountGroup.Init(std::move(group)); }
    // Fill the list up to `level` entries and count one for it, storing after each step; a level
    // below 1 is reported and counts nothing.
    void AddLevelStartCountDic() { AddLevelStartCountDic(showPlayerLevel); }
    void AddLevelStartCountDic(int level) { levelStartCountGroup.Add(level); }
    void AddLevelFailedCountDic() { AddLevelFailedCountDic(showPlayerLevel); }
    void AddLevelFailedCountDic(int level) { levelFailedCountGroup.Add(level); }
    void FixLevelStartCountGroup(int level) { levelStartCountGroup.Fix(level); }
    void FixLevelFailedCountGroup(int level) { levelFailedCountGroup.Fix(level); }
    void SaveLevelStartCountDic() const { levelStartCountGroup.Save(); }
    void SaveLevelFailedCountDic() const { levelFailedCountGroup.Save(); }
    // The count of a level counted before; any other level is reported and reads 0.
    int GetLevelStartCount(int level) const { return levelStartCountGroup.Get(level); }
    int GetLevelFailedCount(int level) const { return levelFailedCountGroup.Get(level); }
    const std::vector<int>& LevelStartCountGroup() const { return levelStartCountGroup.Group(); }
    const std::vector<int>& LevelFailedCountGroup() const { return levelFailedCountGroup.Group(); }

    bool IsForceLuckyDrawLevel() const { return showPlayerLevel == 1; }
    bool IsNoBuyFunctionLevel() const { return showPlayerLevel < 5; }
    bool IsNewSkinLevel() const { return showPlayerLevel % 3 == 0; }
    bool IsTutorialsLevel() const { return showPlayerLevel == 2; }
    GameMode GetCurrentGameMode() const { return GameMode::Normal; }
    int GetCurrentThemeIndex() const { return 0; }

    // Binds table Level when its load is announced (it listens from its start).
    void OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);

protected:
    void Start() override;

private:
    static engine::Task<void> CountRoadsWhenLoaded(engine::WeakRef<LevelComponent> self);
    void CountRoads();
    const DRLevel* CurrentRow() const;

    int showPlayerLevel = 1;
    int wholeResLevel = 1;
    CapturedTable<DRLevel> dtLevels{kLevelTableFilter};
    LevelCountList levelStartCountGroup;
    LevelCountList levelFailedCountGroup;
    int roadGroupId = 0;
    std::map<int, int> roadCountDic;
    std::vector<int> oldSeedGroup;
    bool roadCountStarted_ = false;
    TableCapture levelCapture_;
};

}  // namespace frimble
