/*
 * Checks when, where and in which order asset requests call back. Loading and processing happen on
 * a worker thread, while results are delivered during the AssetLoads phase of a later frame. Most
 * tests queue requests, call Step, and compare the strings that the callbacks pushed into events.
 * Step is called without any wait beforehand, so the loader itself has to see the outstanding work
 * finished before it delivers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assettest;

namespace {

constexpr const char* kHand = "Assets/GameMain/Entities/Hand.json";

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareWorld(world); }
    // Declared before loader, which is obtained from it. It also outlives events when the fixture
    // is destroyed, so callbacks must not run while the world shuts down. AssetLoaderLifetimeTest
    // checks that rule.
    World world;
    AssetLoader& loader = world.Service<AssetLoader>();
    std::vector<std::string> events;

    // Logs the outcome of a load together with the frame number and phase, so one string shows
    // both what arrived and when. The tag is captured by value because the callbacks run after
    // this call has returned.
    void Request(const std::string& path, int priority, const std::string& tag) {
        loader.Load(
            path, priority,
            [this, tag](AssetBytes& bytes) {
                events.push_back(tag + " ok " + std::to_string(bytes.size()) + " frame " +
                                 std::to_string(world.time().frameCount) + Phase());
            },
            [this, tag](const std::string& error) {
                events.push_back(tag + " failed frame " + std::to_string(world.time().frameCount) + Phase());
                lastError = error;
            });
    }
    std::string Phase() const {
        return world.phase() == FramePhase::AssetLoads ? " in AssetLoads" : " elsewhere";
    }
    std::string lastError;
};

TEST_F(AssetLoaderTest, CompletesInTheNextFramesAssetLoadsNeverInTheCall) {
    const auto size = std::to_string(ReadFixture(kHand).size());
    Request(kHand, 0, "a");
    // Even with the worker given all the time it wants, nothing arrives before the next frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(events.empty());
    // The request counts as pending until it is delivered, whether or not the worker has finished
    // reading.
    EXPECT_EQ(loader.pendingCount(), 1u);
    world.Step(1 / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a ok " + size + " frame 1 in AssetLoads"}));
    EXPECT_EQ(loader.pendingCount(), 0u);
}

TEST_F(AssetLoaderTest, ARequestMadeDuringAFrameCompletesInTheFollowingFrame) {
    struct Asker : Behaviour {
        std::function<void()> ask;
        void Update() override {
            // The function is moved out before it is called, so the request is made once however
            // many frames follow.
            if (ask)
                std::exchange(ask, nullptr)();
        }
    };
    world.Step(1 / 60.0f);  // frame 1
    world.CreateGameObject("asker").AddComponent<Asker>().ask = [this] { Request(kHand, 0, "u"); };
    world.Step(1 / 60.0f);  // frame 2: Start; the Update asks
    world.Step(1 / 60.0f);  // frame 3
    ASSERT_EQ(events.size(), 1u);
    // The Update of frame 2 comes too late for that frame's AssetLoads, so the answer belongs to
    // frame 3.
    EXPECT_NE(events[0].find("frame 3 in AssetLoads"), std::string::npos) << events[0];
}

TEST_F(AssetLoaderTest, HigherPriorityCompletesFirstThenRequestOrder) {
    Request(kHand, 0, "low");
    Request(kHand, 50, "high");
    Request(kHand, 0, "low2");
    Request(kHand, 50, "high2");
    // A post shares the queue with the loads, so priority 10 puts it between the loads at 50 and
    // those at 0, although it was made last.
    loader.Post(10, [this] { events.push_back("posted"); });
    world.Step(1 / 60.0f);
    ASSERT_EQ(events.size(), 5u);
    // The trailing space is part of the comparison: it tells "high" from "high2", and below it
    // "low" from "low2".
    EXPECT_EQ(events[0].substr(0, 5), "high ");
    EXPECT_EQ(events[1].substr(0, 6), "high2 ");
    EXPECT_EQ(events[2], "posted");
    EXPECT_EQ(events[3].substr(0, 4), "low ");
    EXPECT_EQ(events[4].substr(0, 5), "low2 ");
}

// Delivered posts are reused by later ones: each must run its own callback once, and the ids of
// delivered posts must cancel nothing.
TEST_F(AssetLoaderTest, PostsOfLaterFramesRunTheirOwnCallbacksAndOldIdsCancelNothing) {
    // Holds the ids delivered in the previous round. They are cancelled while new posts are
    // waiting, so an old id that matched a reused entry would remove one of the expected events.
    std::vector<int> delivered;
    for (int round = 0; round < 3; ++round) {
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i)
            ids.push_back(loader.Post(
                i, [this, round, i] { events.push_back(std::to_string(round) + ":" + std::to_string(i)); }));
        for (int id : delivered)
            EXPECT_FALSE(loader.Cancel(id));
        // The index is also the priority, so with the middle post cancelled each round delivers 2
        // before 0.
        EXPECT_TRUE(loader.Cancel(ids[1]));
        world.Step(1 / 60.0f);
        delivered = {ids[0], ids[2]};
    }
    EXPECT_EQ(events, (std::vector<std::string>{"0:2", "0:0", "1:2", "1:0", "2:2", "2:0"}));
}

TEST_F(AssetLoaderTest, RefusedAndMissingNamesFailInTheNextFrame) {
    for (const char* bad : {"../x", "/etc/passwd", "a\\b"}) {
        SCOPED_TRACE(bad);
        events.clear();
        Log::Capture capture;
        Request(bad, 0, "bad");
        // The refusal is logged during the call, but the failure callback still waits for the next
        // frame, so callers see the same timing as for any other load.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("Refused asset name '") + bad + "'"));
        EXPECT_TRUE(events.empty());
        world.Step(1 / 60.0f);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find("failed"), std::string::npos);
        EXPECT_NE(lastError.find("Refused asset name"), std::string::npos);
    }
    events.clear();
    // This name is well formed and passes the name check. It fails in the lookup instead, with a
    // different message.
    Request("Assets/GameMain/Entities/Missing.json", 0, "missing");
    world.Step(1 / 60.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(lastError.find("Asset 'Assets/GameMain/Entities/Missing.json' was not found"),
              std::string::npos);
}

TEST_F(AssetLoaderTest, CancelledRequestsNeverCallBack) {
    Request(kHand, 0, "a");
    int b = loader.Load(
        kHand, 0, [this](AssetBytes&) { events.push_back("b"); }, nullptr);
    int c = loader.Load(
        kHand, 0, [this](AssetBytes&) { events.push_back("c"); }, nullptr);
    // A callback may cancel another request of the same batch.
    loader.Load(
        kHand, 5, [this, c](AssetBytes&) { EXPECT_TRUE(loader.Cancel(c)); }, nullptr);
    EXPECT_TRUE(loader.Cancel(b));
    // A second cancel finds nothing to remove and says so. The same goes for c at the end.
    EXPECT_FALSE(loader.Cancel(b));
    world.Step(1 / 60.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].substr(0, 4), "a ok");
    EXPECT_EQ(loader.pendingCount(), 0u);
    EXPECT_FALSE(loader.Cancel(c));
}

TEST_F(AssetLoaderTest, ProcessingRunsOnTheWorkerAndCanFail) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    loader.LoadAs<size_t>(
        kHand, 0,
        [&workerThread](AssetBytes& bytes, size_t& lines, std::string&) {
            // Written on the worker and read by the test only after Step has delivered the result.
            workerThread = std::this_thread::get_id();
            lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
            return true;
        },
        [this](size_t& lines) { events.push_back("lines " + std::to_string(lines)); }, nullptr);
    // The comma expression sets the error text and then returns false, which sends the text to the
    // failure callback.
    loader.LoadAs<int>(
        kHand, 0, [](AssetBytes&, int&, std::string& error) { return (error = "no good"), false; }, nullptr,
        [this](const std::string& error) { events.push_back(error); });
    world.Step(1 / 60.0f);
    const std::string text = ReadFixture(kHand);
    // Both loads have priority 0, so they report in the order of the requests.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "lines " + std::to_string(std::count(text.begin(), text.end(), '\n')), "no good"}));
    EXPECT_NE(workerThread, mainThread);
}

TEST_F(AssetLoaderTest, ACallbackThatAsksAgainGetsItsAnswerInTheNextFrame) {
    loader.Load(
        kHand, 0, [this](AssetBytes&) { Request(kHand, 0, "again"); }, nullptr);
    world.Step(1 / 60.0f);
    // The callback's own request must not join the batch being delivered, or a callback that keeps
    // asking could hold the frame forever.
    EXPECT_TRUE(events.empty());
    world.Step(1 / 60.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("frame 2"), std::string::npos);
}

// Destroys a world while its loader is still busy, and expects unfinished and undelivered loads to
// be dropped without calling back.
TEST(AssetLoaderLifetimeTest, TheWorldMayDieWithLoadsInFlight) {
    bool called = false;
    // Both variables are declared outside the inner scope so that they outlive the world and its
    // worker. The counter is atomic because the worker raises it while the main thread polls it.
    std::atomic<int> processing{0};
    {
        World world;
        auto& loader = world.Service<AssetLoader>();
        loader.SetRoots(AssetRoots({FixtureRoot()}));
        for (int i = 0; i < 8; ++i) {
            loader.LoadAs<int>(
                kHand, i,
                [&processing](AssetBytes&, int&, std::string&) {
                    ++processing;
                    // The pause keeps work going long enough for the world to be destroyed with
                    // loads still in progress.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    return true;
                },
                [&called](int&) { called = true; }, [&called](const std::string&) { called = true; });
        }
        loader.Load(
            kHand, 0, [&called](AssetBytes&) { called = true; }, nullptr);
        // Waits until the worker has entered a processing function. Otherwise the world could be
        // gone before any load had begun, and the test would prove little.
        while (processing == 0)
            std::this_thread::yield();
    }
    EXPECT_FALSE(called);
}

}  // namespace
