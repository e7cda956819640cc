// The wallet, the best score and the hint stock: every change is on disk at once, and each wallet
// change is announced once, in order, at the next framework update.
#include <climits>

#include "tests/game/progress/ProgressFixture.h"

using namespace frimble;
using namespace frimble::progresstest;

namespace {

// Adds nothing to the fixture and starts no game, because the tests call the components directly.
class WalletTest : public ProgressTest {};

}  // namespace

TEST_F(WalletTest, EachCoinChangeIsSavedAtOnceAndAnnouncedOnceInOrder) {
    CoinComponent& coin = run->coin;
    struct Step {
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert to it.
        void (*change)(CoinComponent&);
        int total;
    };
    const Step steps[] = {
        {[](CoinComponent& c) { c.SetAllCoin(100); }, 100},
        {[](CoinComponent& c) { c.AddCoin(50); }, 150},
        {[](CoinComponent& c) { c.AddCoin(-20); }, 130},  // a negative count lowers the total
        {[](CoinComponent& c) { c.SubCoin(200); }, -70},  // no floor: the caller checks prices
    };
    for (const Step& step : steps) {
        step.change(coin);
        EXPECT_EQ(coin.allCoin, step.total);
        EXPECT_EQ(coin.GetAllCoin(), step.total);
        EXPECT_EQ(StoredInt(Key::GameCoin), step.total) << "saved before anyone hears of it";
    }
    EXPECT_TRUE(run->heard.empty()) << "queued until the next framework update";
    run->Step();
    EXPECT_EQ(run->TakeHeard(), (std::vector<Heard>{{CustomEventId::Coin, 100},
                                                    {CustomEventId::Coin, 150},
                                                    {CustomEventId::Coin, 130},
                                                    {CustomEventId::Coin, -70}}));
    // Further updates must not repeat announcements that were already delivered.
    run->Step(3);
    EXPECT_TRUE(run->heard.empty());
}

TEST_F(WalletTest, TotalsStopAtTheEdgeOfTheRangeInsteadOfWrapping) {
    CoinComponent& coin = run->coin;
    coin.SetAllCoin(INT_MAX - 5);
    // Only 5 of the 100 coins fit below INT_MAX; the rest is dropped, and the limit itself is what
    // gets saved.
    coin.AddCoin(100);
    EXPECT_EQ(coin.allCoin, INT_MAX);
    EXPECT_EQ(StoredInt(Key::GameCoin), INT_MAX);
    // The same at the lower end: 5 of the 100 can be taken before INT_MIN is reached.
    coin.SetAllCoin(INT_MIN + 5);
    coin.SubCoin(100);
    EXPECT_EQ(coin.allCoin, INT_MIN);

    StockComponent& stock = run->stock;
    stock.InitHintCount(INT_MAX);
    stock.AddHintCount(1);
    EXPECT_EQ(stock.hintCount, INT_MAX);
}

TEST_F(WalletTest, TheLevelRewardIsResetForEveryLevelWithoutSavingOrAnnouncing) {
    CoinComponent& coin = run->coin;
    int* saves = CountSaves();
    coin.InitInGameCoin();
    EXPECT_EQ(coin.GetLevelBaseCoin(), 0);
    EXPECT_EQ(coin.bonusCoinMultiple, 1);
    coin.levelBaseCoin = 37;  // the finish trigger writes the field
    EXPECT_EQ(coin.GetMultipleRewardCoin(), 37);
    // Raises the multiple from 1 to 2, and the reward is base times multiple: 37 * 2 = 74.
    coin.AddBonusCoinMultiple();
    EXPECT_EQ(coin.GetMultipleRewardCoin(), 74);
    // Replacing the base keeps the multiple, so the reward is 5 * 2 = 10.
    coin.SetLevelBaseCoin(5);
    EXPECT_EQ(coin.GetMultipleRewardCoin(), 10);

    // Resets both parts, base to 0 and multiple to 1. A multiple left at 2 would double the next
    // level's reward.
    coin.InitInGameCoin();
    EXPECT_EQ(coin.GetMultipleRewardCoin(), 0);
    EXPECT_EQ(coin.bonusCoinMultiple, 1);
    run->Step();
    EXPECT_EQ(*saves, 0);
    EXPECT_TRUE(run->heard.empty());
    EXPECT_FALSE(Stored().contains(Key::GameCoin));
}

TEST_F(WalletTest, TheBestScoreOnlyRisesAndOnlyARiseIsWritten) {
    ScoreComponent& score = run->score;
    // 0 is no rise over the initial best score, so nothing is written.
    score.SetBestScore(0);
    EXPECT_FALSE(Stored().contains(Key::BestScore)) << "a fresh install writes no best score";
    score.SetBestScore(250);
    EXPECT_EQ(score.BestScore(), 250);
    EXPECT_EQ(StoredInt(Key::BestScore), 250);

    int* saves = CountSaves();
    // An equal score, a lower one and the call without an argument must all leave the store alone.
    score.SetBestScore(250);
    score.SetBestScore(100);
    score.SetBestScore();
    EXPECT_EQ(score.BestScore(), 250);
    EXPECT_EQ(*saves, 0);
    score.SetBestScore(251);
    EXPECT_EQ(StoredInt(Key::BestScore), 251);
    EXPECT_EQ(*saves, 1);
}

TEST_F(WalletTest, EveryHintChangeIsSavedAtOnce) {
    StockComponent& stock = run->stock;
    stock.InitHintCount(1);
    EXPECT_EQ(StoredInt(Key::StockHint), 1);
    stock.AddHintCount(3);
    EXPECT_EQ(stock.GetHintCount(), 4);
    EXPECT_EQ(StoredInt(Key::StockHint), 4);
    // Taking 5 from 4 gives -1: like the wallet, the hint count has no floor at 0.
    stock.SubHintCount(5);
    EXPECT_EQ(stock.hintCount, -1);
    EXPECT_EQ(StoredInt(Key::StockHint), -1);
    run->Step();
    EXPECT_TRUE(run->heard.empty()) << "only the wallet announces its changes";
}

TEST_F(WalletTest, WithoutASettingsStoreAChangeIsKeptInMemoryAndReported) {
    // The change must survive in memory even though the save cannot happen, and the failed save is
    // logged as an error rather than stopping the game.
    GameEntry::Setting.Reset();  // as in a scene without one
    engine::Log::Capture log;
    run->coin.AddCoin(10);
    EXPECT_EQ(run->coin.allCoin, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no settings store"));
    EXPECT_FALSE(Stored().contains(Key::GameCoin));
}
