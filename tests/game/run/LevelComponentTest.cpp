// The level component on a launched game: the level number and its store across relaunches,
// designed levels read from table Level and generated ones from the built-in road-type sequences,
// the variant parity rule, one seed giving one level, the per-level counters and the damaged
// rows and tables that must not build a wrong level.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Random.h"
#include "game/run/LevelComponent.h"
#include "game/run/level/RoadId.h"
#include "tests/game/progress/ProgressFixture.h"

using namespace frimble;
using namespace frimble::progresstest;
using engine::LogLevel;
namespace Log = engine::Log;

namespace {

using Ids = std::vector<int>;

// Table texts in the shipped layout: four header lines, then tab-led rows.
std::string LevelTable(const std::vector<std::string>& roadIds) {
    // The text ends after the four header lines when no roads are given, so it is still not empty
    // and RelaunchWith takes it as a given table.
    std::string text =
        "#\tLevel table\n#\tId\t\tLevelSceneName\tLevelEntityId\n#\tint\t\tstring\tstring\n"
        "#\tId\tComment\tLevelSceneName\tLevelEntityId\n";
    // Row ids count from 1 without gaps, so row n is level n: a second entry "70201" becomes id 2,
    // scene Scene_2 and that road list.
    for (size_t i = 0; i < roadIds.size(); ++i)
        text += "\t" + std::to_string(i + 1) + "\tlevel\tScene_" + std::to_string(i + 1) + "\t" + roadIds[i] +
                "\n";
    return text;
}
// `variants` of every road type 2 to 8 besides the finish road; a type in `except` gets its own count.
std::string RoadTable(int variants, const std::map<int, int>& except = {}) {
    std::string text =
        "#\tRoad table\n#\tId\t\tLength\n#\tint\t\tfloat\n#\tId\tComment\tLength\n\t70001\tfinish\t70\n";
    for (int type = 2; type <= 8; ++type) {
        // A count of 0 in `except` leaves the type without a single row, which is how a test gets
        // a road type that cannot be placed.
        auto found = except.find(type);
        const int count = found == except.end() ? variants : found->second;
        for (int variant = 1; variant <= count; ++variant)
            text += "\t" + std::to_string(RoadId::Make(type, variant)) + "\troad\t100\n";
    }
    return text;
}
// Twelve designed levels; row n holds n + 1 roads, so the rows are told apart by their length.
std::vector<std::string> TwelveRows() {
    std::vector<std::string> rows;
    for (int n = 1; n <= 12; ++n) {
        std::string ids = "70202";
        // Counting starts at the second road: row 1 is 70202_70301, row 2 adds _70402, and row 12
        // ends with 13 roads.
        for (int i = 0; i < n; ++i)
            ids += i % 2 == 0 ? "_70301" : "_70402";
        rows.push_back(ids);
    }
    return rows;
}

// Tests first bring up a launch, then the stored level settings, then the tables. `level` is a
// borrowed pointer into whatever `run` holds, so each relaunch has to be followed by BindLevel
// before the pointer is used again.
class LevelTest : public ProgressTest {
protected:
    LevelTest() { BindLevel(); }

    void BindLevel() { level = &run->level; }
    // A new process on the same data folder, with the shipped tables or the given ones.
    void RelaunchWith(const std::string& levelText = {}, const std::string& roadText = {}) {
        std::filesystem::path root = FRIMBLE_SOURCE_DIR;
        if (!levelText.empty() || !roadText.empty()) {
            // Giving either text moves the launch off the shipped data folder. A Level text alone
            // also replaces table Road, with two variants per type, so expected roads do not hang
            // on the shipped rows. Road has to be written before Relaunch for the new launch to
            // read it.
            root = AssetsWith(levelText.empty() ? std::map<std::string, std::string>{}
                                                : std::map<std::string, std::string>{{"Level", levelText}});
            assets.Write(AssetUtility::GetDataTableAsset("Road", false),
                         roadText.empty() ? RoadTable(2) : roadText);
        }
        Relaunch(root);
        BindLevel();
    }
    // What the launch does with the stored level settings.
    void LaunchLevels() {
        // A missing key gives level 1 and empty counter lists. SetShowLevel stores the level
        // again, while the two list setters store nothing, so this helper accounts for exactly one
        // save.
        level->SetShowLevel(run->setting.GetInt(Key::GameLevel, 1));
        level->InitLevelStartCountGroup(
            run->setting.GetObject<std::vector<int>>(Key::LevelStartCountDic, {}));
        level->InitLevelFailedCountGroup(
            run->setting.GetObject<std::vector<int>>(Key::LevelFailedCountDic, {}));
    }
    // The preload's loads of tables Level and Road, and the variant count the road builder starts.
    void LoadLevelTables(bool countRoads = true) {
        for (const char* name : {"Level", "Road"})
            DataTableExtension::LoadDataTable(run->tables, name,
                                              AssetUtility::GetDataTableAsset(name, false));
        // The answers arrive over later frames, so the loop steps until both tables have answered,
        // for 30 frames at most. An answer may also be a failure, hence the separate check of
        // tableFailures.
        for (int i = 0; i < 30 && run->tablesAnswered < 2; ++i)
            run->Step();
        ASSERT_EQ(run->tablesAnswered, 2u);
        ASSERT_TRUE(run->tableFailures.empty()) << run->tableFailures.front();
        // The count runs as a task nobody waits for, and the step lets it finish. A test that
        // starts the count itself passes false, because a second start only logs a warning.
        if (countRoads) {
            level->InitRoadCountDic().Forget();
            run->Step();
        }
    }
    void StartWith(const std::string& levelText, const std::string& roadText = {}) {
        RelaunchWith(levelText, roadText);
        LaunchLevels();
        LoadLevelTables();
    }
    // Asking for a generated level has a side effect: each call uses the current road-type
    // sequence and moves on to the next, so two calls with one number give different sequences.
    // Designed levels leave the sequence alone.
    Ids LevelAt(int number) {
        level->SetShowLevel(number);
        return level->GetLevelEntityId();
    }

    LevelComponent* level = nullptr;
};

// Road types of a road sequence.
std::vector<int> Types(const Ids& ids) {
    // With the variants dropped, a generated level can be compared with its entry in RoadGroup
    // even when the variants were drawn at random.
    std::vector<int> types;
    for (int id : ids)
        types.push_back(RoadId::TypeOf(id));
    return types;
}

}  // namespace

TEST_F(LevelTest, DesignedLevelsReadTheirRowAndLaterLevelsAreGeneratedInTurn) {
    StartWith(LevelTable(TwelveRows()));
    ASSERT_EQ(level->WholeResLevel(), 12);

    EXPECT_EQ(LevelAt(1), (Ids{70202, 70301}));
    EXPECT_TRUE(level->IsDesignedLevel());
    EXPECT_EQ(LevelAt(12).size(), 13u);
    EXPECT_EQ(level->RoadGroupId(), 0) << "designed levels do not advance the sequences";

    // With two variants of every type the parity rule leaves no choice.
    const Ids thirteen = LevelAt(13);
    // Even positions, counted from 0, take variant 2 and odd ones variant 1. Type 3 shows both:
    // 70301 at position 1 and 70302 at position 4.
    EXPECT_EQ(thirteen, (Ids{70202, 70301, 70402, 70701, 70302, 70801, 70402, 70501}));
    EXPECT_EQ(level->OldSeedGroup(), thirteen);
    EXPECT_FALSE(level->IsDesignedLevel());
    const auto& group = LevelComponent::RoadGroup();
    // Level 13 used up sequence 0, so the next generated level takes sequence 1.
    EXPECT_EQ(Types(LevelAt(14)), group[1]);

    // A new launch starts again from sequence 0, and the sequences come round in order.
    RelaunchWith(LevelTable(TwelveRows()));
    LaunchLevels();
    LoadLevelTables();
    // The fifth round expects 0 again because there are four sequences. The id is read before
    // LevelAt, since that call advances it.
    for (int n : {0, 1, 2, 3, 0}) {
        EXPECT_EQ(level->RoadGroupId(), n);
        EXPECT_EQ(Types(LevelAt(13 + n)), group[static_cast<size_t>(n)]);
    }
    // Going back to a designed level after five generated ones still reads its row, and the
    // sequence id stays where the fifth left it.
    EXPECT_EQ(LevelAt(7), (Ids{70202, 70301, 70402, 70301, 70402, 70301, 70402, 70301}));
    EXPECT_EQ(level->RoadGroupId(), 1);
}

TEST_F(LevelTest, LevelsPastTheTableCycleThroughItsRows) {
    StartWith(LevelTable(TwelveRows()));
    struct Case {
        int level;
        int row;
        bool designed;
    };
    // The row is (level - 1) % 12 + 1: level 24 gives 23 % 12 + 1 = 12, and level 1000 gives 999 %
    // 12 + 1 = 4. Past level 12 the scene name still comes from that row, though the roads are
    // generated.
    for (const Case& c : {Case{1, 1, true}, Case{5, 5, true}, Case{12, 12, true}, Case{13, 1, false},
                          Case{24, 12, false}, Case{25, 1, false}, Case{1000, 4, false}}) {
        level->SetShowLevel(c.level);
        EXPECT_EQ(level->GetRealResDataLevel(), c.row) << c.level;
        EXPECT_EQ(level->GetRealResDataLevelTypeId(), 70000 + c.row) << c.level;
        EXPECT_EQ(level->GetCurrentLevelSceneName(), "Scene_" + std::to_string(c.row)) << c.level;
        EXPECT_EQ(level->IsDesignedLevel(), c.designed) << c.level;
    }
}

TEST_F(LevelTest, TheShippedTablesHoldTenDesignedLevelsOfKnownRoads) {
    LaunchLevels();
    LoadLevelTables();
    EXPECT_EQ(level->WholeResLevel(), 10);
    // Type 0 is the finish road with its single variant.
    EXPECT_EQ(level->RoadCountDic(),
              (std::map<int, int>{{0, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}));
    // The capture starts after loading, so it holds only what building the ten levels logs. An
    // unknown road in a shipped row would show up here.
    Log::Capture log;
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(LevelAt(n).empty()) << n;
    EXPECT_EQ(LevelAt(3), (Ids{70202, 70601, 70302, 70401, 70502}));
    // This reads the scene of level 3, the level the LevelAt call above left selected.
    EXPECT_EQ(level->GetCurrentLevelSceneName(), "Level_1");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST_F(LevelTest, TheLevelAndTheCountersSurviveARelaunch) {
    LaunchLevels();
    EXPECT_EQ(StoredInt(Key::GameLevel), 1) << "the launch writes the level back";
    EXPECT_FALSE(Stored().contains(Key::LevelStartCountDic)) << "the counter lists are not written back";

    level->SetShowLevel(4);
    int* saves = CountSaves();
    // SaveNextLevel stores 5 but keeps showing 4; AddLevel then moves the shown level to 5 and
    // stores the same number. Each saves once.
    level->SaveNextLevel();
    EXPECT_EQ(level->ShowPlayerLevel(), 4);
    EXPECT_EQ(StoredInt(Key::GameLevel), 5);
    level->AddLevel();
    EXPECT_EQ(level->ShowPlayerLevel(), 5);
    EXPECT_EQ(StoredInt(Key::GameLevel), 5);
    EXPECT_EQ(*saves, 2);

    // Without an argument the shown level is counted, here 5, so the list is first filled to five
    // entries: {0, 0, 0, 0, 1}. The two calls for level 2 then raise index 1 to 2.
    level->AddLevelStartCountDic();
    level->AddLevelStartCountDic(2);
    level->AddLevelStartCountDic(2);
    level->AddLevelFailedCountDic(3);

    RelaunchWith();
    saves = CountSaves();
    LaunchLevels();
    EXPECT_EQ(*saves, 1) << "only the level is written back";
    EXPECT_EQ(level->ShowPlayerLevel(), 5);
    EXPECT_EQ(level->LevelStartCountGroup(), (Ids{0, 2, 0, 0, 1}));
    EXPECT_EQ(level->LevelFailedCountGroup(), (Ids{0, 0, 1}));
    EXPECT_EQ(level->GetLevelStartCount(2), 2);
    EXPECT_EQ(level->GetLevelFailedCount(3), 1);
}

TEST_F(LevelTest, ACounterFillsUpToItsLevelAndSavesEachStep) {
    LaunchLevels();
    int* saves = CountSaves();
    level->AddLevelStartCountDic(3);
    EXPECT_EQ(level->LevelStartCountGroup(), (Ids{0, 0, 1}));
    EXPECT_EQ(StoredList(Key::LevelStartCountDic), (Ids{0, 0, 1}));
    // One count makes two saves: one for filling the list with zeros up to level 3, one for the
    // increment.
    EXPECT_EQ(*saves, 2);

    level->AddLevelFailedCountDic(1);
    level->AddLevelFailedCountDic(1);
    EXPECT_EQ(StoredList(Key::LevelFailedCountDic), (Ids{2}));
    // Two more counts at two saves each bring the total from 2 to 6, although the second had
    // nothing to fill.
    EXPECT_EQ(*saves, 6);
    EXPECT_EQ(level->LevelStartCountGroup(), (Ids{0, 0, 1})) << "the lists are apart";

    level->FixLevelFailedCountGroup(1);
    EXPECT_EQ(*saves, 7) << "a fill that appends nothing still saves";
}

TEST_F(LevelTest, CountsOutsideTheCountedLevelsAreReportedAndChangeNothing) {
    LaunchLevels();
    // The start list becomes {0, 1}, so levels 1 and 2 can be read. Level 3 lies just past the
    // end, and reading it must not lengthen the list.
    level->AddLevelStartCountDic(2);
    int* saves = CountSaves();
    struct Case {
        const char* what;
        std::function<int()> call;
    };
    const std::vector<Case> cases = {
        {"start count of level 0", [&] { return level->GetLevelStartCount(0); }},
        {"start count of level 3", [&] { return level->GetLevelStartCount(3); }},
        {"failure count before any", [&] { return level->GetLevelFailedCount(1); }},
        {"start at level 0",
         [&] {
             level->AddLevelStartCountDic(0);
             return 0;
         }},
        {"failure at level -4",
         [&] {
             level->AddLevelFailedCountDic(-4);
             return 0;
         }},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an earlier error from satisfying a later check.
        Log::Capture log;
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range")) << c.what;
    }
    EXPECT_EQ(*saves, 0);
    EXPECT_EQ(level->LevelStartCountGroup(), (Ids{0, 1}));
    EXPECT_TRUE(level->LevelFailedCountGroup().empty());
}

TEST_F(LevelTest, GeneratedVariantsFollowThePositionsParity) {
    StartWith(LevelTable({"70201"}), RoadTable(5));
    // The level stays at 2 for all 40 calls, so the calls alone move the sequences on, ten times
    // round the four.
    level->SetShowLevel(2);
    for (int n = 0; n < 40; ++n) {
        const Ids ids = level->GetLevelEntityId();
        const auto& types = LevelComponent::RoadGroup()[static_cast<size_t>(n % 4)];
        ASSERT_EQ(Types(ids), types);
        for (size_t i = 0; i < ids.size(); ++i) {
            const int variant = ids[i] % 100;
            EXPECT_TRUE(variant >= 1 && variant <= 5) << ids[i];
            // With five variants an even position may draw 2 or 4 and an odd one 1, 3 or 5. The
            // last two digits of the id are the variant.
            EXPECT_EQ(variant % 2, static_cast<int>(i % 2)) << "position " << i << ": " << ids[i];
        }
    }
}

TEST_F(LevelTest, OneSeedGivesOneRunOfGeneratedLevels) {
    StartWith(LevelTable({"70201"}), RoadTable(6));
    auto runOf = [&](uint64_t seed) {
        engine::Random::InitState(seed);
        std::vector<Ids> levels;
        // Four levels are one full turn of the sequences, so the next run starts at sequence 0
        // too. Any count not divisible by four would make equal seeds give different levels.
        for (int n = 0; n < 4; ++n)
            levels.push_back(LevelAt(2 + n));
        return levels;
    };
    const std::vector<Ids> first = runOf(42);
    EXPECT_EQ(runOf(42), first) << "the sequences came round to 0 again";
    EXPECT_NE(runOf(7), first);
}

TEST_F(LevelTest, RoadTypesShortOfVariantsStillGiveALevel) {
    // Type 3 has one variant only (no even one), type 8 none at all.
    StartWith(LevelTable({"70201"}), RoadTable(2, {{3, 1}, {8, 0}}));
    Log::Capture log;
    const Ids ids = LevelAt(2);
    // Parity follows the place in the type sequence, not in the result. Type 8 is dropped at
    // position 5, yet the following 70402 and 70501 keep the variants of positions 6 and 7.
    EXPECT_EQ(ids, (Ids{70202, 70301, 70402, 70701, 70301, 70402, 70501}))
        << "type 3 at an even position takes its odd variant; type 8 is left out";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no even variant"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Road type 8 has no rows"));
}

TEST_F(LevelTest, TheVariantCountWaitsForTableRoadAndRunsOnce) {
    LaunchLevels();
    level->InitRoadCountDic().Forget();
    run->Step(3);
    EXPECT_TRUE(level->RoadCountDic().empty());
    // Passing false leaves the count started above as the only one; it has been waiting for table
    // Road and finishes once the rows are there.
    LoadLevelTables(false);
    run->Step();
    EXPECT_EQ(level->RoadCountDic().at(3), 2);

    Log::Capture log;
    level->InitRoadCountDic().Forget();
    run->Step(2);
    // A second count added to the first would give 4 here.
    EXPECT_EQ(level->RoadCountDic().at(3), 2) << "counted once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "counted already"));
}

TEST_F(LevelTest, DamagedDesignedRowsBuildNoWrongLevel) {
    // A piece that is not a number voids the whole level, and a doubled underscore counts as an
    // empty piece. A well-formed id missing from table Road, such as 70399, costs only that road.
    // Spaces around a number and a leading plus are accepted without a log line.
    StartWith(LevelTable({"70202_70x01_70402", "70202__70301", "70202_70399_70301", " 70202_+70301 "}));
    struct Case {
        int level;
        Ids roads;
        const char* logged;
    };
    for (const Case& c :
         {Case{1, {}, "'70x01' is not a decimal integer"}, Case{2, {}, "'' is not a decimal integer"},
          Case{3, {70202, 70301}, "road 70399, which table Road does not have"},
          Case{4, {70202, 70301}, nullptr}}) {
        Log::Capture log;
        EXPECT_EQ(LevelAt(c.level), c.roads) << c.level;
        if (c.logged)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.level;
        else
            EXPECT_TRUE(log.lines().empty()) << c.level;
    }
}

TEST_F(LevelTest, BeforeTableLevelLoadsOneLevelIsDesignedAndNoneCanBeBuilt) {
    LaunchLevels();
    // The row count is taken as 1 until the table arrives, so level 1 goes down the designed path
    // and finds no table, while level 2 is generated.
    EXPECT_EQ(level->WholeResLevel(), 1);
    Log::Capture log;
    EXPECT_TRUE(LevelAt(1).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "table Level is not loaded"));
    EXPECT_EQ(level->GetCurrentLevelSceneName(), "");
    EXPECT_EQ(LevelAt(2), Ids{}) << "no road variants are counted yet";
    // The sequence advanced even though the generated level came out empty.
    EXPECT_EQ(level->RoadGroupId(), 1);
}

TEST_F(LevelTest, AnEmptyLevelTableMakesEveryLevelGenerated) {
    StartWith(LevelTable({}));
    EXPECT_EQ(level->WholeResLevel(), 0);
    level->SetShowLevel(3);
    // With no rows to cycle through, the level number itself is returned.
    EXPECT_EQ(level->GetRealResDataLevel(), 3);
    EXPECT_FALSE(level->IsDesignedLevel());
    // The first sequence has eight types, and the default Road table offers both parities for
    // each, so none is left out.
    EXPECT_EQ(level->GetLevelEntityId().size(), 8u);
}

TEST_F(LevelTest, LevelKindsFollowTheLevelNumber) {
    struct Case {
        int level;
        bool luckyDraw, noBuy, newSkin, tutorial;
    };
    // No tables are loaded, so the answers rest on the number alone. Levels 4 and 5 sit on either
    // side of the end of the no-buy levels, and 3 and 6 are the new-skin levels among these cases.
    for (const Case& c : {Case{1, true, true, false, false}, Case{2, false, true, false, true},
                          Case{3, false, true, true, false}, Case{4, false, true, false, false},
                          Case{5, false, false, false, false}, Case{6, false, false, true, false}}) {
        level->SetShowLevel(c.level);
        EXPECT_EQ(level->IsForceLuckyDrawLevel(), c.luckyDraw) << c.level;
        EXPECT_EQ(level->IsNoBuyFunctionLevel(), c.noBuy) << c.level;
        EXPECT_EQ(level->IsNewSkinLevel(), c.newSkin) << c.level;
        EXPECT_EQ(level->IsTutorialsLevel(), c.tutorial) << c.level;
        EXPECT_EQ(level->GetCurrentGameMode(), GameMode::Normal);
        EXPECT_EQ(level->GetCurrentThemeIndex(), 0);
    }
}
