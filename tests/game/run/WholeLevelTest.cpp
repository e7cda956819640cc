// Level 1 as a player plays it, headless: the road builder lays the level's own sequence, the
// scripted finger weaves across the road, and the finish flies every frimble to a customer or into
// the eater's mouth until the run-end event. Twice with one seed, with the same result.
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/event/EventComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/finish/EmojiMeter.h"
#include "game/run/finish/SuccessBigManManager.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/services/SDKComponent.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "tests/game/run/RunFixture.h"

namespace frimble::runtest {
namespace {

struct LevelResult {
    std::vector<int> roadIds;
    std::vector<float> roadZ;
    float finishZ = 0;
    int baseCoin = 0;
    int paid = 0;
    int endEvents = 0;
    std::vector<std::string> ratings;
    int frames = 0;
    bool settled = false;
    bool operator==(const LevelResult&) const = default;
};

class WholeLevelTest : public RunFixture {
protected:
    RunOptions Options() const override {
        RunOptions options = RunFixture::Options();
        options.withRoads = true;
        return options;
    }

    LevelResult Play() {
        LevelResult result;
        EmojiMeter::ClearRequests();
        GameEntry::SDK.Get()->ClearSentEvents();
        GameEntry::Event.Get()->Subscribe(
            GameEndEventArgs::EventId(),
            [&result](const framework::ObjectRef&, const framework::EventArgs&) { ++result.endEvents; });
        EXPECT_TRUE(run->WaitForRoads());
        for (SingleRoad* road : run->Roads()) {
            result.roadIds.push_back(road->TypeId());
            result.roadZ.push_back(road->CachedTransform().position().z);
            EXPECT_EQ(road->gameObject().name(), "Road_" + std::to_string(road->TypeId()));
        }
        if (SuccessRoad* finish = run->Finish())
            result.finishZ = finish->CachedTransform().position().z;
        const int walletAtStart = run->Wallet();
        EXPECT_TRUE(run->StartRun());
        // The finger sweeps from one side to the other and back, again and again.
        engine::Vector2 finger{270, 300};
        run->TouchDown(finger);
        for (int frame = 0; frame < 3000 && !GameEntry::Settle.Get()->IsSettling(); ++frame) {
            finger.x += (frame / 40) % 2 == 0 ? 6.0f : -6.0f;
            run->TouchMove(finger);
            run->Step();
            result.frames = frame;
        }
        run->TouchUp(finger);
        run->Step(5);
        result.settled = GameEntry::Settle.Get()->IsSettling();
        result.baseCoin = GameEntry::Coin.Get()->GetLevelBaseCoin();
        result.paid = run->Wallet() - walletAtStart;
        for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents())
            if (event.missionName.rfind("表情等级_", 0) == 0)
                result.ratings.push_back(event.missionName);
        return result;
    }
};

TEST_F(WholeLevelTest, LevelOnePlaysFromTheRoadsToTheRunEndAndComesOutTheSameTwice) {
    const LevelResult first = Play();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.roadIds, (std::vector<int>{70202, 70301, 70402, 70501}));
    EXPECT_EQ(first.roadZ, (std::vector<float>{10, 110, 210, 310}));
    EXPECT_EQ(first.finishZ, 425);
    EXPECT_TRUE(first.settled);
    // The finish's end trigger and the settle step.
    EXPECT_EQ(first.endEvents, 2);
    ASSERT_EQ(first.ratings.size(), 1u);
    // Every frimble's value reached the wallet: the chain's sum at the finish start, nothing lost.
    EXPECT_GT(first.baseCoin, 0);
    EXPECT_GE(first.paid, first.baseCoin);
    // With seed 7 and this finger: the chain is worth 19 at the finish start and the finish pays
    // that out; the sell gate of the last segment has paid 7 on the way.
    EXPECT_EQ(first.baseCoin, 19);
    EXPECT_EQ(first.paid, 26);
    std::printf("level 1: base %d paid %d frames %d rating %s\n", first.baseCoin, first.paid, first.frames,
                first.ratings.empty() ? "-" : first.ratings[0].c_str());

    run.reset();
    run = std::make_unique<RunHarness>(Options());
    ASSERT_TRUE(run->Ok()) << run->Error();
    ASSERT_TRUE(run->LoadLevel());
    const LevelResult second = Play();
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace frimble::runtest
