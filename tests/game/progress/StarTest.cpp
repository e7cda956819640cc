// Stars per level: recording a level's stars opens the next level and, when the star total reaches
// a block's threshold, the first level of that block of ten; the list is filled up to the Level
// table once it has loaded; the current level's entry is the row of table Level the level plays.
#include "game/run/LevelComponent.h"
#include "game/shell/datatable/DRLevel.h"
#include "tests/game/progress/ProgressFixture.h"

using namespace frimble;
using namespace frimble::progresstest;

namespace {

class StarTest : public ProgressTest {
protected:
    // `open` levels with `stars` each, the rest of `count` locked.
    static std::vector<int> Levels(size_t count, size_t open, int stars) {
        std::vector<int> levels(count, -1);
        for (size_t i = 0; i < open; ++i)
            levels[i] = stars;
        return levels;
    }
    // Records `stars` for the level whose row is `row`, whatever the Level table holds.
    void Record(int row, int stars) {
        run->dataNode.SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount, stars);
        run->star.SetLevelSource([row] { return row; }, [] { return 1; });
        run->star.SetCurrentLevelStarAndUpdateAllGroup();
    }
};

}  // namespace

TEST_F(StarTest, TheListIsFilledUpToTheLevelTableAfterItLoads) {
    run->Launch();
    EXPECT_EQ(run->star.starGroup, std::vector<int>{0});
    EXPECT_EQ(StoredList(Key::StarGroup), std::vector<int>{0});
    run->LoadTables();
    EXPECT_EQ(run->star.starGroup, Levels(10, 1, 0));
    EXPECT_EQ(StoredList(Key::StarGroup), Levels(10, 1, 0));

    // A list longer than the table keeps its extra entries, which count in both totals.
    std::vector<int> longer = Levels(12, 12, 1);
    Relaunch();
    run->star.InitStarGroup(longer);
    run->LoadTables();
    EXPECT_EQ(run->star.starGroup, longer);
    EXPECT_EQ(run->star.GetAllStarCount(), 36);
    EXPECT_EQ(run->star.GetCurrentHaveAllStarCount(), 12);
}

TEST_F(StarTest, OnlyTheFirstLevelTableLoadFillsTheList) {
    run->Launch();
    run->LoadTables();
    run->star.starGroup = {2};
    run->tables.DestroyDataTable<DRLevel>();
    DataTableExtension::LoadDataTable(run->tables, "Level", AssetUtility::GetDataTableAsset("Level", false));
    run->Step(5);
    EXPECT_EQ(run->star.starGroup, std::vector<int>{2});
}

TEST_F(StarTest, RecordingStarsOpensLevelsByTheBlockThresholds) {
    struct Case {
        const char* what;
        std::vector<int> before;
        int level;
        int stars;
        std::vector<int> after;
        bool saved;
    };
    std::vector<int> fiveDone = Levels(30, 5, 2);  // 8 stars in levels 1..4, level 5 holds 2
    std::vector<int> fiveDoneAfter = fiveDone;
    fiveDoneAfter[4] = 3;
    fiveDoneAfter[5] = 0;
    fiveDoneAfter[10] = 0;  // 11 stars reach block 1's threshold of 10: level 11 opens

    std::vector<int> tenDone = Levels(30, 10, 2);
    std::vector<int> tenDoneAfter = tenDone;
    tenDoneAfter[9] = 3;  // 21 stars
    tenDoneAfter[10] = 0;
    tenDoneAfter[20] = 0;  // level 10's next level is in block 1, whose next block needs 20

    std::vector<int> twelve = Levels(15, 12, 1);
    twelve[0] = 3;
    twelve[1] = 3;
    twelve[2] = 3;
    twelve[3] = 3;  // 20 stars; level 12 holds 1 and earns 2: 21
    std::vector<int> twelveAfter = twelve;
    twelveAfter[11] = 2;
    twelveAfter[12] = 0;  // level 13 opens; entry 20 does not exist

    std::vector<int> fewStars = Levels(30, 5, 1);
    std::vector<int> fewStarsAfter = fewStars;
    fewStarsAfter[4] = 3;
    fewStarsAfter[5] = 0;  // 7 stars: level 11 stays locked

    std::vector<int> lastLevel = Levels(10, 10, 0);
    std::vector<int> lastLevelAfter = lastLevel;
    lastLevelAfter[9] = 3;

    std::vector<int> farBlock = Levels(100, 85, 3);
    farBlock[84] = 0;
    std::vector<int> farBlockAfter = farBlock;
    farBlockAfter[84] = 3;
    farBlockAfter[85] = 0;  // block 8 is the last a total opens: only the next level

    const Case cases[] = {
        {"level 5 opens level 6 and block 1", fiveDone, 5, 3, fiveDoneAfter, true},
        {"level 10 opens level 11 and block 2", tenDone, 10, 3, tenDoneAfter, true},
        {"level 12 of 15 opens level 13 only", twelve, 12, 2, twelveAfter, true},
        {"too few stars for the next block", fewStars, 5, 3, fewStarsAfter, true},
        {"the last level sets its entry only", lastLevel, 10, 3, lastLevelAfter, true},
        {"past block 8 only the next level opens", farBlock, 85, 3, farBlockAfter, true},
        {"3 over 3 changes nothing", Levels(10, 3, 3), 2, 3, Levels(10, 3, 3), false},
        {"stars never drop", Levels(10, 3, 3), 2, 2, Levels(10, 3, 3), false},
        {"a level without an entry", Levels(3, 1, 0), 4, 3, Levels(3, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run->star.InitStarGroup(c.before);
        int* saves = CountSaves();
        Record(c.level, c.stars);
        EXPECT_EQ(run->star.starGroup, c.after);
        EXPECT_EQ(*saves, c.saved ? 1 : 0);
        EXPECT_EQ(StoredList(Key::StarGroup), c.after);
    }
}

TEST_F(StarTest, TotalsAndTheCurrentLevelsEntry) {
    run->star.InitStarGroup({3, 1, 0, -1, -1});
    EXPECT_EQ(run->star.GetAllStarCount(), 15) << "locked levels count in the total to earn";
    EXPECT_EQ(run->star.GetCurrentHaveAllStarCount(), 4);
    for (auto [row, entry] : {std::pair{1, 3}, std::pair{4, -1}, std::pair{9, -1}}) {
        run->star.SetLevelSource([row] { return row; }, [] { return 1; });
        EXPECT_EQ(run->star.GetCurrentLevelStar(), entry) << row;
    }
    EXPECT_EQ(run->star.GetShouldAddStarCount(), 0) << "nobody has written the stars of this level";
    EXPECT_EQ(run->star.GetStarUnlockCountGroup(), (std::array<int, 9>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST_F(StarTest, AGeneratedLevelReadsAndRecordsTheStarsOfTheTableRowItPlays) {
    StartGame();
    LevelComponent* level = &run->level;
    const int rows = level->WholeResLevel();
    ASSERT_EQ(rows, 10) << "the shipped Level table";
    ASSERT_EQ(run->star.starGroup.size(), 10u) << "filled up to the level component's count";
    std::vector<int> stars = {3, 2, 1, 0, -1, -1, -1, -1, -1, 2};
    run->star.InitStarGroup(stars);
    struct Case {
        int shown;
        int row;
    };
    // Shown levels past the table cycle through its rows; a multiple of the row count is the last.
    for (const Case& c : {Case{1, 1}, Case{10, 10}, Case{11, 1}, Case{13, 3}, Case{20, 10}, Case{24, 4}}) {
        level->SetShowLevel(c.shown);
        EXPECT_EQ(run->star.GetCurrentLevelStar(), stars[static_cast<size_t>(c.row - 1)]) << c.shown;
    }
    // Shown level 14 plays row 4: its stars land there and open row 5.
    level->SetShowLevel(14);
    run->dataNode.SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount, 3);
    run->star.SetCurrentLevelStarAndUpdateAllGroup();
    std::vector<int> after = stars;
    after[3] = 3;
    after[4] = 0;
    EXPECT_EQ(run->star.starGroup, after);
    EXPECT_EQ(StoredList(Key::StarGroup), after);
}
