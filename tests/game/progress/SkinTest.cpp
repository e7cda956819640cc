// The skin families and the unlock sequence with the shipped tables: the progress target and its
// percent, owning and wearing skins, buying them with coins, and the change announcements.
#include "tests/game/progress/ProgressFixture.h"

using namespace frimble;
using namespace frimble::progresstest;

namespace {

// The unlock sequence as shipped: cone 5, top 4, cone 2, top 5, cone 3, top 6, cone 4, top 7,
// cone 6, top 2, cone 7, cone 8, cone 9.
const std::vector<int> kSequenceCones = {5, 2, 3, 4, 6, 7, 8, 9};
// Together the two lists hold 13 skins, one for each row of the sequence. Cone 1 and top 3 are
// absent because the sequence does not name them; they are what a new game wears.
const std::vector<int> kSequenceTops = {4, 5, 6, 7, 2};

class SkinTest : public ProgressTest {
protected:
    // Each test begins with a started game. Those that need a different sequence table, or no
    // tables yet, call Relaunch first and then start again as far as they need.
    SkinTest() { StartGame(); }

    SkinComponent& skin() { return run->skin; }
    // Unlocking also wears the skin, so the last id of each list is the one worn afterwards.
    void Own(const std::vector<int>& cones, const std::vector<int>& tops) {
        for (int id : cones)
            skin().UnlockFrimbleLower(id);
        for (int id : tops)
            skin().UnlockFrimbleUpper(id);
    }
    // A target code is 10000 plus the id for a cone and 20000 plus the id for a top, so 10005 is
    // cone 5 and 20004 is top 4; 0 means no target. Memory and the settings store are compared
    // separately, since a change that was not saved would otherwise go unnoticed.
    void ExpectTarget(int code, int percent) {
        EXPECT_EQ(skin().GetFrimbleUnlockingIndex(), code);
        EXPECT_EQ(skin().GetFrimbleUnlockingPercent(), percent);
        EXPECT_EQ(StoredInt(Key::SkinFrimbleUnlockingId), code);
        EXPECT_EQ(StoredInt(Key::SkinFrimbleUnlockingPercent), percent);
    }
};

}  // namespace

TEST_F(SkinTest, WonLevelsTakeTheTargetTo100AndItsUnlockMovesOnToTheNextSkin) {
    EXPECT_EQ(skin().GetFrimbleUnlockingIndex(), 10005) << "a fresh install aims at cone 5";
    EXPECT_EQ(skin().GetFrimbleUnlockingShowEntityId(), 21305);
    EXPECT_EQ(skin().GetFrimbleUnlockingSprite1Name(), "slider_lower_05_fill");
    EXPECT_EQ(skin().GetFrimbleUnlockingSprite2Name(), "slider_lower_05_bg");

    // Each call adds 40. The third would reach 120 and is held at 100, and the fourth leaves it
    // there.
    for (int percent : {40, 80, 100, 100}) {
        skin().AddFrimbleUnlockingPercent();
        EXPECT_EQ(skin().GetFrimbleUnlockingPercent(), percent);
        EXPECT_EQ(StoredInt(Key::SkinFrimbleUnlockingPercent), percent);
    }

    skin().UnlockFrimbleWithPercent();
    EXPECT_TRUE(skin().IsFrimbleLowerUnlocked(5));
    EXPECT_EQ(skin().GetFrimbleLowerCurrentIndex(), 5) << "an unlocked skin is worn at once";
    // The new id is appended behind cone 1, which was owned from the start.
    EXPECT_EQ(StoredList(Key::SkinFrimbleLowerUnlockedIndexGroup), (std::vector<int>{1, 5}));
    EXPECT_EQ(StoredInt(Key::SkinFrimbleLowerCurrentId), 5);
    EXPECT_EQ(skin().GetFrimbleUnlockingIndex(), 10005) << "the target and percent stay";
    EXPECT_EQ(skin().GetFrimbleUnlockingPercent(), 100);

    // The target moves only now, because cone 5 has become owned. Top 4 is the next row, and the
    // percent starts again from 0 for it.
    skin().RefreshFrimbleUnlockingIndex();
    ExpectTarget(20004, 0);
    EXPECT_EQ(skin().GetFrimbleUnlockingShowEntityId(), 21404);
    EXPECT_EQ(skin().GetFrimbleUnlockingSprite1Name(), "slider_upper_04_fill");
}

TEST_F(SkinTest, ATargetBoughtInTheShopGivesWayToTheNextUnownedSkin) {
    run->coin.SetAllCoin(5000);
    skin().AddFrimbleUnlockingPercent();
    // Counting begins after the percent was raised, because that call saves too.
    int* saves = CountSaves();
    skin().RefreshFrimbleUnlockingIndex();
    EXPECT_EQ(*saves, 0) << "an unowned target stays as it is";
    EXPECT_EQ(skin().GetFrimbleUnlockingIndex(), 10005);
    EXPECT_EQ(skin().GetFrimbleUnlockingPercent(), 40);

    ASSERT_TRUE(skin().BuyFrimbleLower(5));
    ASSERT_TRUE(skin().BuyFrimbleUpper(4));
    skin().RefreshFrimbleUnlockingIndex();
    ExpectTarget(10002, 0);  // the row after cone 5's is top 4, owned too: cone 2 is next
}

TEST_F(SkinTest, NoTargetIsLeftOnceEverySequenceSkinIsOwned) {
    EXPECT_FALSE(skin().IsFrimbleUnlockAllSkin());
    Own(kSequenceCones, kSequenceTops);
    EXPECT_TRUE(skin().IsFrimbleUnlockAllSkin());
    // Raises the percent above 0 so that the reset expected after the search can be seen.
    skin().AddFrimbleUnlockingPercent();

    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(0, 0);
    EXPECT_EQ(skin().GetFrimbleUnlockingShowEntityId(), 0);
    EXPECT_EQ(skin().GetFrimbleUnlockingSprite1Name(), "");
    EXPECT_EQ(skin().GetFrimbleUnlockingSprite2Name(), "");
    skin().RefreshFrimbleUnlockingIndex();
    ExpectTarget(0, 0);

    // With target 0 there is nothing to unlock: no id may be added to the list, and cone 9, the
    // last one Own unlocked, must stay worn.
    const std::vector<int> cones = skin().frimbleLower.unlockedIndexGroup;
    skin().UnlockFrimbleWithPercent();
    EXPECT_EQ(skin().frimbleLower.unlockedIndexGroup, cones);
    EXPECT_EQ(skin().GetFrimbleLowerCurrentIndex(), 9);
}

TEST_F(SkinTest, TheSearchNeverLooksAtItsStartRow) {
    // Skipping the last unowned skin leaves no target: its own row is not looked at again.
    Own({2, 3, 4, 6, 7, 8, 9}, kSequenceTops);
    // The target is still cone 5, the only unowned skin in the sequence, now at 40 percent. Ending
    // at 0 and 0 therefore shows that the search cleared both values.
    skin().AddFrimbleUnlockingPercent();
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(0, 0);

    // Without a target the search starts at the first row (cone 5) and looks at the others only.
    skin().InitFrimbleUnlockingIndex(0);
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(0, 0);
    // A target the sequence does not name starts there too.
    skin().InitFrimbleUnlockingIndex(20003);
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(0, 0);

    // Another unowned skin further on is found from either start; the first row comes last.
    skin().frimbleLower.unlockedIndexGroup = {1, 2, 3, 4, 6, 7, 8};
    // Cones 5 and 9 are unowned here. All three starts lead to the first row, so the search passes
    // the eleven owned rows in between and stops at the thirteenth, cone 9, without reporting cone
    // 5.
    for (int start : {0, 20003, 10005}) {
        skin().InitFrimbleUnlockingIndex(start);
        skin().FindNextFrimbleUnlockingObj();
        ExpectTarget(10009, 0);
    }
    // From cone 9, the last row, round to the first.
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(10005, 0);
}

TEST_F(SkinTest, ASingleRowSequenceNeverFindsATarget) {
    // The columns after the row id and its note are the family, 1 for cones and 2 for tops, and
    // the skin id. This table therefore holds cone 5 alone.
    Relaunch(AssetsWith({{"SkinFrimbleUnlockSequence", "#\tsequence\n\t1\tcone 5\t1\t5\n"}}));
    StartGame();
    // With one row, the start row is also the only row, so no other is left to look at, whether
    // the search begins without a target or at cone 5 itself.
    for (int start : {0, 10005}) {
        skin().InitFrimbleUnlockingIndex(start);
        skin().FindNextFrimbleUnlockingObj();
        ExpectTarget(0, 0);
    }
    EXPECT_FALSE(skin().IsFrimbleUnlockAllSkin()) << "cone 5 is still unowned";
}

TEST_F(SkinTest, TheSearchRunsOnCyclicallyFromTheTargetsRow) {
    skin().InitFrimbleUnlockingIndex(10009);  // the last row
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(10005, 0);
    // The rows after top 7 are cone 6, top 2 and cone 7.
    skin().InitFrimbleUnlockingIndex(20007);
    Own({6}, {2});
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(10007, 0);  // cone 6 and top 2 owned: cone 7
}

TEST_F(SkinTest, BuyingPaysThePriceOrIsRefusedWithNothingChanged) {
    // One coin short of cone 2's price.
    run->coin.SetAllCoin(299);
    // Delivers and discards the announcement of the 299 coins, so that anything heard later could
    // only come from the refused purchases.
    run->Step();
    run->TakeHeard();
    const nlohmann::json before = Stored();
    int* saves = CountSaves();
    engine::Log::Capture log;

    EXPECT_FALSE(skin().BuyFrimbleLower(2)) << "cone 2 costs 300";
    EXPECT_FALSE(skin().BuyFrimbleLower(1)) << "owned already";
    EXPECT_FALSE(skin().BuyFrimbleLower(42)) << "no such cone";
    EXPECT_FALSE(skin().BuyFrimbleUpper(4)) << "top 4 costs 800";
    // The unknown id is refused with a warning that names it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "42"));
    run->Step();
    EXPECT_EQ(*saves, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(run->TakeHeard().empty());
    EXPECT_EQ(run->coin.allCoin, 299);
    EXPECT_EQ(skin().frimbleLower.unlockedIndexGroup, std::vector<int>{1});
    EXPECT_EQ(skin().GetFrimbleLowerCurrentIndex(), 1);

    // Brings the wallet to exactly 300, which must be enough.
    run->coin.AddCoin(1);
    run->Step();
    run->TakeHeard();
    ASSERT_TRUE(skin().BuyFrimbleLower(2));
    EXPECT_EQ(run->coin.allCoin, 0) << "exactly the price leaves nothing";
    EXPECT_EQ(StoredInt(Key::GameCoin), 0);
    EXPECT_EQ(StoredList(Key::SkinFrimbleLowerUnlockedIndexGroup), (std::vector<int>{1, 2}));
    EXPECT_EQ(StoredInt(Key::SkinFrimbleLowerCurrentId), 2);
    run->Step();
    // Buying announces the coin change only. The bought cone is worn already, but listeners hear
    // of a changed skin only through UpdateSkin.
    EXPECT_EQ(run->TakeHeard(), (std::vector<Heard>{{CustomEventId::Coin, 0}}));
}

TEST_F(SkinTest, RowGettersReadTheFamilysTableById) {
    EXPECT_EQ(skin().GetAllFrimbleLowerCount(), 9);
    EXPECT_EQ(skin().GetAllFrimbleUpperCount(), 6);
    EXPECT_EQ(skin().GetFrimbleLowerCoinValue(2), 300);
    EXPECT_EQ(skin().GetFrimbleLowerEntityId(2), 20302);
    // The preview entity's id is 1000 above that of the entity id read just before: 21302 against
    // 20302.
    EXPECT_EQ(skin().GetFrimbleLowerShowEntityId(2), 21302);
    EXPECT_EQ(skin().GetFrimbleLowerSkinSpriteName1(2), "skin_lower_02");
    EXPECT_EQ(skin().GetFrimbleLowerSkinSpriteName2(2), "skin_lower_02_lock");
    EXPECT_EQ(skin().GetFrimbleLowerSliderSpriteName1(2), "slider_lower_02_fill");
    EXPECT_EQ(skin().GetFrimbleLowerSliderSpriteName2(2), "slider_lower_02_bg");
    EXPECT_EQ(skin().GetFrimbleLowerStoreId(2), 2);
    EXPECT_EQ(skin().GetFrimbleUpperCoinValue(7), 2000);
    EXPECT_EQ(skin().GetFrimbleUpperEntityId(7), 20407);
    EXPECT_EQ(skin().GetFrimbleUpperShowEntityId(7), 21407);
    EXPECT_EQ(skin().GetFrimbleUpperSkinSpriteName1(7), "skin_upper_07");
    EXPECT_EQ(skin().GetFrimbleUpperSkinSpriteName2(7), "skin_upper_07_lock");
    EXPECT_EQ(skin().GetFrimbleUpperSliderSpriteName1(7), "slider_upper_07_fill");
    EXPECT_EQ(skin().GetFrimbleUpperSliderSpriteName2(7), "slider_upper_07_bg");
    // A store id need not equal the skin id: tops are numbered 2 to 7, and top 7 has store id 6.
    EXPECT_EQ(skin().GetFrimbleUpperStoreId(7), 6);
    EXPECT_EQ(skin().frimbleLower.GetDrGroup().front()->Id(), 1);
    EXPECT_EQ(skin().frimbleUnlockSequence.GetDrGroup().size(), 13u);

    engine::Log::Capture log;
    // An id without a row gives 0 for numbers and an empty string for names, and logs a warning
    // instead of failing.
    EXPECT_EQ(skin().GetFrimbleUpperEntityId(1), 0) << "top ids start at 2";
    EXPECT_EQ(skin().GetFrimbleLowerSkinSpriteName1(10), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no skin with id 1"));
}

TEST_F(SkinTest, OwningAgainOnlyWearsAndAllOwnedMeansEveryRow) {
    skin().UnlockFrimbleLower(4);
    // Takes cone 4 off again, so the second unlock has something visible to do: it wears the cone
    // without adding a second 4 to the list.
    skin().SetFrimbleLowerCurrentIndex(1);
    skin().UnlockFrimbleLower(4);
    EXPECT_EQ(skin().frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 4}));
    EXPECT_EQ(skin().GetFrimbleLowerCurrentIndex(), 4);
    EXPECT_EQ(StoredInt(Key::SkinFrimbleLowerCurrentId), 4);

    EXPECT_FALSE(skin().IsFrimbleUpperUnlockedAll());
    // There are six tops, so a check that only compared the list's length with the row count would
    // be fooled by these six entries.
    skin().InitFrimbleUpperUnlockedIndexGroup({3, 3, 3, 3, 3, 3});
    EXPECT_FALSE(skin().IsFrimbleUpperUnlockedAll()) << "six entries, one skin";
    // Top 3 is in the list already, so these five complete the set.
    Own({}, {2, 4, 5, 6, 7});
    EXPECT_TRUE(skin().IsFrimbleUpperUnlockedAll());
    EXPECT_FALSE(skin().IsFrimbleLowerUnlockedAll());
}

TEST_F(SkinTest, UpdateSkinAnnouncesBothWornSkinsConeFirst) {
    skin().UpdateSkin();
    // Setting the worn top announces nothing by itself; the four events come from the two
    // UpdateSkin calls.
    skin().SetFrimbleUpperCurrentIndex(5);
    skin().UpdateSkin();
    run->Step();
    // Events keep the ids of the moment they were queued: the first pair still says top 3,
    // although top 5 is worn by the time of delivery. UpdateSkin also announces a skin that has
    // not changed, as cone 1 shows.
    EXPECT_EQ(run->TakeHeard(), (std::vector<Heard>{{CustomEventId::ChangeSkinFrimbleLower, 1},
                                                    {CustomEventId::ChangeSkinFrimbleUpper, 3},
                                                    {CustomEventId::ChangeSkinFrimbleLower, 1},
                                                    {CustomEventId::ChangeSkinFrimbleUpper, 5}}));
}

TEST_F(SkinTest, AMisconfiguredSequenceRowIsReportedAndPassedOver) {
    // The middle row names family 3, which is neither cones nor tops.
    Relaunch(AssetsWith({{"SkinFrimbleUnlockSequence",
                          "#\tsequence\n\t1\tcone 5\t1\t5\n\t2\tbroken\t3\t4\n\t3\ttop 4\t2\t4\n"}}));
    StartGame();
    Own({5}, {});
    engine::Log::Capture log;
    // Top 4 in the last row is still unowned, so the answer is false despite the bad row before
    // it.
    EXPECT_FALSE(skin().IsFrimbleUnlockAllSkin());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "皮肤解锁顺序表配置错误"));
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(20004, 0);
    Own({}, {4});
    // The bad row does not count as a skin to own; otherwise this could never become true.
    EXPECT_TRUE(skin().IsFrimbleUnlockAllSkin());
    skin().FindNextFrimbleUnlockingObj();
    ExpectTarget(0, 0);
}

TEST_F(SkinTest, BeforeItsTablesLoadASkinComponentAnswersEmptyWithoutFailing) {
    Relaunch();
    // Launch without loading the tables leaves the skin component running with no rows to look up.
    run->Launch();
    engine::Log::Capture log;
    EXPECT_EQ(skin().GetAllFrimbleLowerCount(), 0);
    EXPECT_EQ(skin().GetFrimbleLowerCurrentEntityId(), 0);
    EXPECT_EQ(skin().GetFrimbleUnlockingShowEntityId(), 0);
    // Without a row there is no price to pay, so the purchase is refused.
    EXPECT_FALSE(skin().BuyFrimbleLower(2));
    EXPECT_TRUE(skin().IsFrimbleUnlockAllSkin()) << "an empty sequence names nothing to own";
    skin().FindNextFrimbleUnlockingObj();
    EXPECT_EQ(skin().GetFrimbleUnlockingIndex(), 0);

    // Loading only the other tables captures nothing.
    DataTableExtension::LoadDataTable(run->tables, "Level", AssetUtility::GetDataTableAsset("Level", false));
    // Several steps leave time for the Level table's load to be announced, so a wrong reaction to
    // it would show.
    run->Step(3);
    EXPECT_EQ(skin().GetAllFrimbleUpperCount(), 0);
}
