// The launch reads the stored progress into the components: a first launch writes back only the
// keys whose setters save, a relaunch restores everything a previous run stored, and a damaged
// stored list falls back to its default without a crash and without touching the other keys.
#include <fstream>

#include "tests/game/progress/ProgressFixture.h"

using namespace frimble;
using namespace frimble::progresstest;

namespace {

// Each test plays a launch on a GameRun and compares two views of the result: the values its
// components hold, and settings.json read afresh through Stored(). The data folder outlives the
// run, so after Relaunch only what was saved can come back. StartGame has to follow every
// Relaunch, because a new run has neither read the stored values nor loaded its tables. Relaunch
// destroys the old run, so references into it end there.
class LaunchTest : public ProgressTest {
protected:
    void WriteSettings(const nlohmann::json& values) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the new run is built on the folder.
        std::ofstream(data / "settings.json") << values.dump();
        Relaunch();
    }
};

}  // namespace

TEST_F(LaunchTest, AFirstLaunchWritesBackOnlyTheKeysWhoseSettersSave) {
    StartGame();
    nlohmann::json stored = Stored();
    EXPECT_EQ(stored[Key::GameCoin], 0);
    EXPECT_EQ(stored[Key::StockHint], 1);
    // Launch passes the default list {0}; once the Level table is in, the list is padded with -1
    // to one entry per level and saved as text.
    EXPECT_EQ(stored[Key::StarGroup], "[0,-1,-1,-1,-1,-1,-1,-1,-1,-1]") << "filled up to the 10 levels";
    for (const char* absent :
         {Key::BestScore, Key::SkinFrimbleUpperCurrentId, Key::SkinFrimbleUpperUnlockedIndexGroup,
          Key::SkinFrimbleLowerCurrentId, Key::SkinFrimbleLowerUnlockedIndexGroup,
          Key::SkinFrimbleUnlockingId, Key::SkinFrimbleUnlockingPercent})
        EXPECT_FALSE(stored.contains(absent)) << absent;

    // These defaults live in memory only: the launch sets them through the Init methods, which
    // leave their keys off the disk.
    SkinComponent& skin = run->skin;
    EXPECT_EQ(skin.frimbleLower.unlockedIndexGroup, std::vector<int>{1});
    EXPECT_EQ(skin.frimbleUpper.unlockedIndexGroup, std::vector<int>{3});
    EXPECT_EQ(skin.GetFrimbleLowerCurrentIndex(), 1);
    EXPECT_EQ(skin.GetFrimbleUpperCurrentIndex(), 3);
    EXPECT_EQ(skin.GetFrimbleUnlockingIndex(), 10005);
    EXPECT_EQ(skin.GetFrimbleUnlockingPercent(), 0);
    EXPECT_EQ(skin.GetFrimbleLowerCurrentEntityId(), 20301);
    EXPECT_EQ(skin.GetFrimbleUpperCurrentEntityId(), 20403);
}

TEST_F(LaunchTest, TheLaunchAnnouncesTheStoredWalletOnce) {
    // StartGame would not do here: it ends with TakeHeard, which throws away the event this test
    // looks for.
    run->Launch();
    run->Step();
    EXPECT_EQ(run->TakeHeard(), (std::vector<Heard>{{CustomEventId::Coin, 0}}));
}

TEST_F(LaunchTest, ARelaunchRestoresWhatThePreviousRunStored) {
    StartGame();
    run->coin.AddCoin(2000);
    run->score.SetBestScore(250);
    run->stock.AddHintCount(6);
    // The assignment changes only the list in memory, so SaveStar has to follow. The four entries
    // come back as ten, with six times -1 added.
    run->star.GetStarGroup() = {3, 2, 0, -1};
    run->star.SaveStar();
    ASSERT_TRUE(run->skin.BuyFrimbleLower(2));
    ASSERT_TRUE(run->skin.BuyFrimbleUpper(5));
    run->skin.SetFrimbleUpperCurrentIndex(3);
    for (int i = 0; i < 3; ++i)
        run->skin.AddFrimbleUnlockingPercent();
    run->skin.UnlockFrimbleWithPercent();
    run->skin.FindNextFrimbleUnlockingObj();
    run->skin.AddFrimbleUnlockingPercent();
    // Copied now, because Relaunch destroys this run and its components.
    const int coins = run->coin.allCoin;

    Relaunch();
    StartGame();
    EXPECT_EQ(run->coin.allCoin, coins);
    EXPECT_EQ(coins, 2000 - 300 - 1200);
    EXPECT_EQ(run->score.BestScore(), 250);
    EXPECT_EQ(StoredInt(Key::BestScore), 250) << "a stored best above 0 is written back";
    EXPECT_EQ(run->stock.hintCount, 7);
    EXPECT_EQ(run->star.starGroup, (std::vector<int>{3, 2, 0, -1, -1, -1, -1, -1, -1, -1}));
    SkinComponent& skin = run->skin;
    EXPECT_EQ(skin.frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(skin.frimbleUpper.unlockedIndexGroup, (std::vector<int>{3, 5}));
    // Index 2 was bought, but 5 is current: the percent unlock added 5 to the list and put it on.
    EXPECT_EQ(skin.GetFrimbleLowerCurrentIndex(), 5);
    EXPECT_EQ(skin.GetFrimbleUpperCurrentIndex(), 3);
    EXPECT_EQ(skin.GetFrimbleUnlockingIndex(), 20004);
    EXPECT_EQ(skin.GetFrimbleUnlockingPercent(), 40);
}

TEST_F(LaunchTest, ADamagedStoredListFallsBackToItsDefaultAndTheOtherKeysSurvive) {
    // Texts a list can not be read back from: not JSON, cut short, or JSON of another shape.
    const char* damaged[] = {"not json", "[1,2", "", "{\"a\":1}", "[\"x\"]", "null", "[1,[2]]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Lists are stored as strings inside the JSON, so a damaged text spoils one value while
        // the file as a whole still parses.
        WriteSettings({{Key::GameCoin, 1234},
                       {Key::BestScore, 99},
                       {Key::StockHint, 4},
                       {Key::StarGroup, text},
                       {Key::SkinFrimbleLowerCurrentId, 2},
                       {Key::SkinFrimbleLowerUnlockedIndexGroup, text},
                       {Key::SkinFrimbleUpperCurrentId, 5},
                       {Key::SkinFrimbleUpperUnlockedIndexGroup, "[3,5]"},
                       {Key::SkinFrimbleUnlockingId, 20004},
                       {Key::SkinFrimbleUnlockingPercent, 80},
                       {Key::Vibration, false}});
        // A fresh capture for each text, so an error logged for an earlier one can not satisfy the
        // checks.
        engine::Log::Capture log;
        StartGame();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Key::StarGroup));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Key::SkinFrimbleLowerUnlockedIndexGroup));

        EXPECT_EQ(run->star.starGroup, (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(run->skin.frimbleLower.unlockedIndexGroup, std::vector<int>{1});
        // Everything else is as stored, in memory and on disk.
        EXPECT_EQ(run->coin.allCoin, 1234);
        EXPECT_EQ(run->score.BestScore(), 99);
        EXPECT_EQ(run->stock.hintCount, 4);
        // The current index is restored apart from the list: it stays 2 although the fallback list
        // holds only 1.
        EXPECT_EQ(run->skin.GetFrimbleLowerCurrentIndex(), 2);
        EXPECT_EQ(run->skin.frimbleUpper.unlockedIndexGroup, (std::vector<int>{3, 5}));
        EXPECT_EQ(run->skin.GetFrimbleUpperCurrentIndex(), 5);
        EXPECT_EQ(run->skin.GetFrimbleUnlockingIndex(), 20004);
        EXPECT_EQ(run->skin.GetFrimbleUnlockingPercent(), 80);
        nlohmann::json stored = Stored();
        EXPECT_EQ(stored[Key::GameCoin], 1234);
        EXPECT_EQ(stored[Key::StockHint], 4);
        EXPECT_EQ(stored[Key::SkinFrimbleUpperUnlockedIndexGroup], "[3,5]");
        EXPECT_EQ(stored[Key::SkinFrimbleUnlockingPercent], 80);
        // Launch does not read this key, so it shows that saving other keys keeps it.
        EXPECT_EQ(stored[Key::Vibration], false);
        // Padding the default list saves it, which replaces the damaged text.
        EXPECT_EQ(stored[Key::StarGroup], "[0,-1,-1,-1,-1,-1,-1,-1,-1,-1]");
    }
}
