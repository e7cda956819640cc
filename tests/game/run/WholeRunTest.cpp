// A whole scripted run on a test road, touch by touch, with the chain read back at each stage and at
// the end; run twice with the same seed, the two runs must read back the same in every frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector2;
using engine::Vector3;

namespace {

// What a run shows in one frame.
struct Snapshot {
    Vector3 hand;
    std::vector<PartState> chain, offChain;
    int coinSum = 0, wallet = 0;
    std::string coinTag;
    bool operator==(const Snapshot&) const = default;
};

std::string Describe(const Snapshot& s) {
    std::ostringstream out;
    out << "hand (" << s.hand.x << ", " << s.hand.y << ", " << s.hand.z << ") sum " << s.coinSum << " wallet "
        << s.wallet << " tag " << s.coinTag << " chain";
    for (const PartState& p : s.chain)
        out << " [" << p.entityId << " " << p.position.x << "," << p.position.z << " $" << p.coinValue << "]";
    out << " off";
    for (const PartState& p : s.offChain)
        out << " [" << p.entityId << " " << p.position.x << "," << p.position.z << " $" << p.coinValue << "]";
    return out.str();
}

// The road, in the order the chain meets it. The chain is parked against a road border by steering
// (the border holds the hand exactly there) wherever a narrow piece must be met or missed.
void LayOutRoad(RunHarness& run) {
    run.AddPickup(8);  // a second part
    run.AddGate(EntityOutputType::Cream, 1, 16);
    run.AddGate(EntityOutputType::Cream, 2, 20);
    run.AddGate(EntityOutputType::Cream, 3, 24);
    run.AddGate(EntityOutputType::Candy, 2, 28);
    run.AddGate(EntityOutputType::Fruit, 1, 32);
    run.AddPickup(38, -2.4f);                                // a third part, on the left where the chain runs
    run.AddTrap(2, 46);                                      // breaks the front part, then goes away
    run.AddPickup(60, 2.4f);                                 // a new third part, on the right
    run.AddGate(EntityOutputType::Sell, 1, 70, 1.8f, 1.2f);  // right side only
    run.AddHole(84, -2.2f, 1.0f);                            // left edge only
}

class WholeRunTest : public RunFixture {
protected:
    void Frame() {
        run->Step();
        trace.push_back(
            {HandPosition(), run->Chain(), run->OffChain(), run->CoinSum(), run->Wallet(), run->CoinTag()});
    }
    bool FramesUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    // Touch 0, held all run, moves by `pixels` in each of `frames` frames.
    void Push(float pixels, int frames) {
        for (int i = 0; i < frames; ++i) {
            finger.x += pixels;
            run->TouchMove(finger);
            Frame();
        }
    }
    static std::vector<int> Values(const std::vector<PartState>& chain) {
        std::vector<int> values;
        for (const PartState& p : chain)
            values.push_back(p.coinValue);
        return values;
    }

    // The scripted run; checks each stage as it goes.
    void PlayRun() {
        LayOutRoad(*run);
        walletAtStart = run->Wallet();
        ASSERT_TRUE(run->StartRun());
        run->TouchDown(finger);
        Frame();

        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 2; }, 100)) << "first pickup";
        Push(-80, 4);  // to the left border
        ASSERT_TRUE(FramesUntil([&] { return HandPosition().z > 33; }, 200));
        Frame();
        // Both parts went through three creams, a candy and a fruit: 1 + 2 + 2 + 2 + 1 + 1 each.
        EXPECT_EQ(Values(run->Chain()), (std::vector<int>{9, 9}));
        EXPECT_EQ(run->CoinTag(), "$18");
        EXPECT_NEAR(HandPosition().x, -2.7f, 1e-5f);

        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 3; }, 100)) << "second pickup";
        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 2; }, 100)) << "trap";
        EXPECT_EQ(Values(run->Chain()), (std::vector<int>{9, 9}));
        // The recoil carries the chain back over the fruit dispenser: a filled slot takes nothing.
        for (int i = 0; i < 105; ++i)
            Frame();
        EXPECT_EQ(HandState().moveParam, 1.0f);
        Push(80, 4);  // to the right border
        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 3; }, 200)) << "third pickup";
        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 2; }, 100)) << "sell gate";
        Push(-80, 4);  // the two behind steer clear of the sell gate, to the left border
        ASSERT_TRUE(FramesUntil([&] { return Control().Count() == 1; }, 100)) << "hole";
        Push(80, 2);  // the part on the hand steers clear of the hole
        ASSERT_TRUE(FramesUntil([&] { return HandPosition().z > 100; }, 200));
        run->TouchUp(finger);
        // The sold part pays and hides, the dropped one hides.
        ASSERT_TRUE(FramesUntil([&] { return run->OffChain().empty(); }, 150));
        Frame();
    }

    Vector2 finger{270, 300};
    int walletAtStart = 0;
    std::vector<Snapshot> trace;
};

TEST_F(WholeRunTest, TheScriptedRunEndsWithTheExpectedChainAndComesOutTheSameTwice) {
    PlayRun();
    if (HasFatalFailure())
        return;
    const std::vector<PartState> chain = run->Chain();
    ASSERT_EQ(chain.size(), 1u);
    const PartState& part = chain[0];
    EXPECT_EQ(part.partId, 0);
    EXPECT_EQ(part.creamCount, 3);
    EXPECT_TRUE(part.isBaseCream);
    // Colour rows 1, 2, 3: their first colours.
    EXPECT_EQ(part.creamIds[0], 1);
    EXPECT_EQ(part.creamIds[1], 2);
    EXPECT_EQ(part.creamIds[2], 3);
    EXPECT_EQ(part.candyId, 2);
    EXPECT_EQ(part.fruitIds[0], 0);
    EXPECT_EQ(part.fruitIds[1], 1);
    EXPECT_EQ(part.lowerTypeId, 20301);
    EXPECT_EQ(part.upperTypeId, 20503);
    EXPECT_EQ(part.coinValue, 9);
    EXPECT_EQ(run->CoinSum(), 9);
    EXPECT_EQ(run->CoinTag(), "$9");
    // Only the sold part paid: a cone, 1. The broken and the dropped parts paid nothing.
    EXPECT_EQ(run->Wallet(), walletAtStart + 1);
    EXPECT_TRUE(run->OffChain().empty());

    // Again, from the start, with the same seed.
    const std::vector<Snapshot> first = std::move(trace);
    trace.clear();
    finger = {270, 300};
    run.reset();
    run = std::make_unique<RunHarness>(Options());
    ASSERT_TRUE(run->Ok()) << run->Error();
    ASSERT_TRUE(run->LoadLevel());
    PlayRun();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(trace.size(), first.size());
    for (size_t i = 0; i < trace.size(); ++i)
        ASSERT_TRUE(trace[i] == first[i])
            << "frame " << i << "\nfirst:  " << Describe(first[i]) << "\nsecond: " << Describe(trace[i]);
}

}  // namespace
