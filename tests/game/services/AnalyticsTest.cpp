// The analytics fan-out, its three services and the A/B value, over fakes of the analytics SDKs
// and over the local event files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/event/EventComponent.h"
#include "game/services/AnalyticsServices.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/services/ServicesWorld.h"

namespace frimble::servicestest {

namespace {

// Checks how analytics calls fan out to three services and how the remote A/B value decides when
// the mission service starts. Three fakes write each call as text into one shared list, with Join
// adding the parameters as " key=value", so one comparison covers both content and order. The
// fixture hands over the fakes before loading, and a test sets the progress fake's readiness and
// value before Load, where the first poll takes place. The final test uses the local services
// instead and reads their files back.
std::string Join(const sdk::EventParameters& p) {
    std::string text;
    for (const auto& [k, v] : p)
        text += " " + k + "=" + v;
    return text;
}

// Every call each fake SDK receives, in one list, so the fan-out order shows.
struct Calls {
    std::vector<std::string> lines;
};

// Plays the service that supplies the remote value. A test sets ready and abValue before Load, and
// readyPolls tells how often the game asked.
struct FakeProgress final : sdk::IProgressAnalytics {
    Calls& calls;
    bool ready = false;
    std::string abValue = "1";
    int readyPolls = 0;
    explicit FakeProgress(Calls& c) : calls(c) {}
    void Initialize() override { calls.lines.push_back("progress init"); }
    void AddProgressionEvent(sdk::ProgressionStatus s, const std::string& p1,
                             const std::string& p2) override {
        // The status is written as its number, so the expected lines begin with 0 for begin, 1 for
        // completed and 2 for failed. An empty second part is left out together with its space.
        calls.lines.push_back("progress progression " + std::to_string(static_cast<int>(s)) + " " + p1 +
                              (p2.empty() ? "" : " " + p2));
    }
    void AddDesignEvent(const std::string& name, const sdk::EventParameters& f) override {
        calls.lines.push_back("progress design " + name + Join(f));
    }
    bool IsRemoteConfigsReady() const override {
        // The interface makes this method const, so counting needs the cast. It is legal because
        // the fixture creates the fake as a non-const object.
        ++const_cast<FakeProgress*>(this)->readyPolls;
        return ready;
    }
    // The key and the default are ignored: whatever is asked for, the answer is abValue.
    std::string GetRemoteConfigsValueAsString(const std::string&, const std::string&) const override {
        return abValue;
    }
};

// Counts its starts instead of keeping a flag, so a test can tell one start from two, and keeps
// the last channel because the A/B value travels in it.
struct FakeMission final : sdk::IMissionAnalytics {
    Calls& calls;
    int starts = 0;
    std::string channel;
    explicit FakeMission(Calls& c) : calls(c) {}
    void Start(const std::string& key, const std::string& ch) override {
        ++starts;
        channel = ch;
        calls.lines.push_back("mission start " + key + " " + ch);
    }
    bool started() const override { return starts > 0; }
    std::string DeviceId() override { return "device"; }
    void SetAccount(const std::string& id) override { calls.lines.push_back("mission account " + id); }
    void MissionBegin(const std::string& n) override { calls.lines.push_back("mission begin " + n); }
    void MissionCompleted(const std::string& n) override { calls.lines.push_back("mission completed " + n); }
    void MissionFailed(const std::string& n, const std::string& c) override {
        calls.lines.push_back("mission failed " + n + " " + c);
    }
    void CustomEvent(const std::string& n, const sdk::EventParameters& p) override {
        calls.lines.push_back("mission custom " + n + Join(p));
    }
};

struct FakeSocial final : sdk::ISocialAnalytics {
    Calls& calls;
    explicit FakeSocial(Calls& c) : calls(c) {}
    void Initialize() override { calls.lines.push_back("social init"); }
    // Only the presence of a value is written, not the number, so an unexpected value would still
    // change the line and fail the comparison.
    void LogAppEvent(const std::string& n, std::optional<float> v, const sdk::EventParameters& p) override {
        calls.lines.push_back("social " + n + (v ? " value" : "") + Join(p));
    }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The fakes must be in place before Load, which already initializes the services. The fixture
    // keeps its own pointers to the two that tests adjust or read back.
    AnalyticsTest() {
        game.sdks().progress = progress = std::make_shared<FakeProgress>(calls);
        game.sdks().mission = mission = std::make_shared<FakeMission>(calls);
        game.sdks().social = std::make_shared<FakeSocial>(calls);
    }
    // Looks under the first root of the persistent scene, so it can be used only once Load has
    // built that scene.
    MissionAnalyticsEvent& MissionService() {
        return *game.world.persistentScene().roots().front()->GetComponentInChildren<MissionAnalyticsEvent>();
    }

    ServicesWorld game{"analytics"};
    Calls calls;
    std::shared_ptr<FakeProgress> progress;
    std::shared_ptr<FakeMission> mission;
};

}  // namespace

TEST_F(AnalyticsTest, EveryCallGoesToTheThreeServicesInOrderOnlyOnceTheyAreGathered) {
    game.Load();
    // The mission service is missing here because it waits for the remote value, and the progress
    // fake is not ready by default.
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"progress init", "social init"}));
    calls.lines.clear();
    game.Sdk().MissionBegin("Level_0002");  // before the launch gathered them: nobody hears it
    EXPECT_TRUE(calls.lines.empty());

    // This test never calls Launch, so it gathers the services by hand.
    game.Sdk().InitSdkEventGroup();
    EXPECT_EQ(game.Sdk().ServiceCount(), 3u);
    game.Sdk().MissionBegin("Level_0002");
    game.Sdk().MissionCompleted("Level_0002");
    game.Sdk().MissionFailed("Level_0002", "trap");
    game.Sdk().MissionCustom("关卡开始", SDKComponent::LevelParameters(2));
    // Each call gives three lines, in the order progress, mission, social. The mission name passes
    // through as given, while LevelParameters writes level 2 as "00002".
    EXPECT_EQ(calls.lines, (std::vector<std::string>{
                               "progress progression 0 Level_0002",
                               "mission begin Level_0002",
                               "social LevelBegin Level=Level_0002",
                               "progress progression 1 Level_0002",
                               "mission completed Level_0002",
                               "social LevelSuccess Level=Level_0002",
                               "progress progression 2 Level_0002 trap",
                               "mission failed Level_0002 trap",
                               "social LevelFailed Level=Level_0002",  // the reason is dropped
                               "progress design 关卡开始 Level=00002",
                               "mission custom 关卡开始 Level=00002",
                               "social 关卡开始 Level=00002",
                           }));
}

TEST_F(AnalyticsTest, RemoteValuesReadyAtTheFirstPollStartTheMissionServiceAtTheNextUpdate) {
    progress->ready = true;
    progress->abValue = "2";
    game.Load();
    EXPECT_EQ(ProgressAnalyticsEvent::AbTest1Value(), 2);
    EXPECT_TRUE(ProgressAnalyticsEvent::IsRemoteConfigsReady());
    // One poll was enough: after a ready answer the polling stops.
    EXPECT_EQ(progress->readyPolls, 1);
    // Fired in the start step of the first frame, delivered by that frame's framework update.
    EXPECT_TRUE(MissionService().isInit());
    EXPECT_EQ(mission->channel, "1.0 AB_2");
    // The mission service starts after the other two, and its account is the id that its own
    // DeviceId returned.
    EXPECT_EQ(calls.lines,
              (std::vector<std::string>{"progress init", "social init",
                                        "mission start 5455F4F6D45D2F3118760EBEAF197826 1.0 AB_2",
                                        "mission account device"}));
    // A second announcement (none is fired) and the fallback do not start it again.
    GameEntry::Event.Get()->Fire(nullptr, CustomEventArgs<>::Create(CustomEventId::AbTestComplete));
    // Runs past the ten-second fallback, which must find the service already started.
    game.Run(10.5);
    EXPECT_EQ(mission->starts, 1);
}

// The announcement and the fallback are two separate ways to start the mission service. Here only
// the fallback is left, and the checks at 9.9 s and 10.1 s stand on either side of it.
TEST_F(AnalyticsTest, RemoteValuesNeverReadyLeaveTheDefaultAndTheMissionServiceStartsAtTenSeconds) {
    int fired = 0;
    game.Load();
    GameEntry::Event.Get()->Subscribe(
        CustomEventArgs<>::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs&) { ++fired; });
    game.Run(9.9);
    EXPECT_FALSE(MissionService().isInit());
    game.Run(0.2);
    EXPECT_TRUE(MissionService().isInit());
    EXPECT_EQ(mission->channel, "1.0 AB_1");
    // Enough time for the polling to use up its fixed number of tries and stop.
    game.Run(15);
    EXPECT_EQ(progress->readyPolls, ProgressAnalyticsEvent::kAbPollCount);
    EXPECT_EQ(ProgressAnalyticsEvent::AbTest1Value(), 1);
    EXPECT_FALSE(ProgressAnalyticsEvent::IsRemoteConfigsReady());
    // The default value is never announced, so the start above came from the fallback alone.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(mission->starts, 1);
}

TEST_F(AnalyticsTest, ARemoteValueThatIsNoNumberEndsThePollAndKeepsTheDefault) {
    progress->ready = true;
    progress->abValue = "two";
    // The capture begins before Load because the first poll, and with it the failure, happens in
    // there.
    engine::Log::Capture log;
    game.Load();
    EXPECT_EQ(ProgressAnalyticsEvent::AbTest1Value(), 1);
    // The service said it was ready, but the flag stays false because the value could not be
    // parsed. Readers of the flag therefore never take the default for a remote value.
    EXPECT_FALSE(ProgressAnalyticsEvent::IsRemoteConfigsReady());
    // The exception ends the polling task, and since nothing awaits the task, the failure shows up
    // only in the log.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unobserved task failure"));
    game.Run(10.1);
    // Ten seconds later the count is still 1, so a bad value is not asked for again; the fallback
    // then starts the mission service with the default.
    EXPECT_EQ(progress->readyPolls, 1);
    EXPECT_EQ(mission->channel, "1.0 AB_1");
}

// Spaces around the number and a leading sign are accepted; anything else next to the digits is an
// error.
TEST(AbValueParseTest, OnlyADecimalIntegerIsAValue) {
    EXPECT_EQ(ProgressAnalyticsEvent::ParseDecimal("2"), 2);
    EXPECT_EQ(ProgressAnalyticsEvent::ParseDecimal(" +12 "), 12);
    EXPECT_EQ(ProgressAnalyticsEvent::ParseDecimal("-3"), -3);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(ProgressAnalyticsEvent::ParseDecimal("-2147483648"), -2147483647 - 1);
    // The last two are out of range: one past the highest int, and a number too big even for 64
    // bits.
    for (const char* bad : {"", " ", "2a", "1.5", "0x2", "+", "2147483648", "99999999999999999999"})
        EXPECT_ANY_THROW(ProgressAnalyticsEvent::ParseDecimal(bad)) << bad;
}

// The local services, as the game runs them: each event is in each service's file.
TEST(AnalyticsFilesTest, TheLevelsStartAndEndReachTheThreeFiles) {
    ServicesWorld game("analytics-files");
    // Written before Load, so the value is there at the first poll. The 2 comes back below in the
    // mission channel.
    game.data.Write("remote-config.json", R"({"values": {"End_test": "2"}})");
    game.Load();
    // Launch gathers the services, so the four calls after it reach all three.
    game.Launch();
    game.Sdk().MissionBegin("Level_0003");
    game.Sdk().MissionCustom("关卡开始", SDKComponent::LevelParameters(3));
    game.Sdk().MissionCompleted("Level_0003");
    game.Sdk().MissionCustom("关卡成功", SDKComponent::LevelParameters(3));

    // Each line is parsed by itself, so a damaged one throws and fails the test. The game is still
    // alive at this point, so the services must have written their events out already, not only on
    // shutdown.
    auto read = [&](const char* service) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(game.data.path() / "analytics" / (std::string(service) + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    };
    auto progress = read("progress");
    // The four calls make four of the five lines. One line was written before them, so the first
    // call is at index 1.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[1]["status"], "start");
    EXPECT_EQ(progress[1]["name"], "Level_0003");
    EXPECT_EQ(progress[2]["fields"]["Level"], "00003");
    EXPECT_EQ(progress[3]["status"], "complete");
    EXPECT_EQ(progress[4]["name"], "关卡成功");

    auto mission = read("mission");
    // Two lines come before the calls here, so the first call is at index 2 and the completion,
    // the third call, at index 4.
    ASSERT_EQ(mission.size(), 6u);
    EXPECT_EQ(mission[0]["channel"], "1.0 AB_2");  // the remote value arrived at the first poll
    EXPECT_EQ(mission[2]["mission"], "Level_0003");
    EXPECT_EQ(mission[4]["event"], "missionCompleted");

    auto social = read("social");
    // One earlier line again, so the begin is at index 1 and the success at index 3.
    ASSERT_EQ(social.size(), 5u);
    EXPECT_EQ(social[1]["name"], "LevelBegin");
    EXPECT_EQ(social[1]["parameters"]["Level"], "Level_0003");
    EXPECT_EQ(social[3]["name"], "LevelSuccess");
    // The time differs from run to run, so only its presence is checked.
    for (const auto& line : social)
        EXPECT_TRUE(line.contains("time"));
}

}  // namespace frimble::servicestest
