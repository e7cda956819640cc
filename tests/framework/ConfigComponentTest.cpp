/*
 * Drives ConfigComponent inside a small framework and checks how config text is read, stored and
 * answered for. ReadData passes the path to the asset loader; once the text arrives it is parsed,
 * and a success or failure event is queued, which Results collects. Loading and event delivery
 * each wait for their turn in a framework update, so the tests count the steps between asking and
 * looking. Parsing is all or nothing: one bad line leaves the component as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/LoadDataEvents.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

const char* kAsset = "Assets/GameMain/Configs/DefaultConfig.txt";

// Records the load events of one framework. Its handlers capture this and the framework by
// reference and are not unsubscribed here, so a Results must not be copied or moved and has to
// live as long as the framework is stepped.
struct Results {
    std::vector<std::string> successes;
    std::vector<std::string> failures;
    // Successes and failures share this list, in order of arrival.
    std::vector<ObjectRef> userData;
    // The frame of the latest event, whichever kind it was.
    int64_t frame = 0;

    explicit Results(TestFramework& fw) {
        fw.events.Subscribe(LoadConfigSuccessEventArgs::EventId(),
                            [this, &fw](const ObjectRef&, const EventArgs& e) {
                                // The cast relies on the subscription: this handler is registered
                                // under that class's own event id.
                                const auto& ne = static_cast<const LoadConfigSuccessEventArgs&>(e);
                                successes.push_back(ne.AssetName());
                                userData.push_back(ne.UserData());
                                frame = fw.world.time().frameCount;
                            });
        fw.events.Subscribe(LoadConfigFailureEventArgs::EventId(),
                            [this, &fw](const ObjectRef&, const EventArgs& e) {
                                const auto& ne = static_cast<const LoadConfigFailureEventArgs&>(e);
                                failures.push_back(ne.ErrorMessage());
                                userData.push_back(ne.UserData());
                                frame = fw.world.time().frameCount;
                            });
    }
};

TEST(ConfigComponent, ReadsTheFourColumnTextAndAnswersWithAQueuedEvent) {
    TempFolder assets;
    // The four columns are a marker, the name, a comment and the value. Line ends are mixed on
    // purpose (\n, \r\n and a lone \r), an empty line is skipped, and a '#' in the first column
    // drops the line even if the rest is well formed, as with Scene.End.
    assets.Write(kAsset,
                 "#\tConfig\t\t\n"
                 "#\tName\tComment\tValue\r\n"
                 "\tScene.Menu\tmenu scene\t1\r\n"
                 "\n"
                 "\tScene.Main\t\t2\r"
                 "\tGame.Speed\t\t1.5\n"
                 "\tGame.Debug\t\tTRUE\n"
                 "\tGame.Title\t\t\"Frimble\" 冰\n"
                 "#\tScene.End\t\t3\n");
    TestFramework fw;
    fw.base.fileLoader().SetRoot(assets.path());
    auto& config = fw.Add<ConfigComponent>();
    Results results(fw);
    // Just its address matters: it identifies who asked when the event comes back.
    int requester = 0;
    config.ReadData(kAsset, ObjectRef(&requester));
    fw.Step();
    EXPECT_TRUE(results.successes.empty());  // loaded in this update; the event waits for the next
    EXPECT_TRUE(config.HasConfig("Scene.Menu"));
    fw.Step();
    ASSERT_EQ(results.successes, (std::vector<std::string>{kAsset}));
    // Asked before the first step, loaded in frame 1, answered in frame 2.
    EXPECT_EQ(results.frame, 2);
    EXPECT_TRUE(results.userData[0].RefersTo(&requester));

    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_EQ(config.GetInt("Scene.Main"), 2);
    EXPECT_FALSE(config.HasConfig("Scene.End"));
    // The name is unknown, so this 3 is the default passed in, not the value of the commented
    // line.
    EXPECT_EQ(config.GetInt("Scene.End", 3), 3);
    EXPECT_FLOAT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    EXPECT_TRUE(config.GetBool("Game.Debug"));
    // Config values keep their quotes, unlike the cells of a data table.
    EXPECT_EQ(config.GetString("Game.Title"), "\"Frimble\" 冰");
    EXPECT_EQ(config.Count(), 5u);
    engine::Log::Capture capture;
    // "1.5" is not cut down to 1; the default comes back and a warning is logged.
    EXPECT_EQ(config.GetInt("Game.Speed", -1), -1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is not an int"));
}

TEST(ConfigComponent, AReadAskedForDuringTheFrameworkUpdateIsAnsweredInTheNextOne) {
    struct Asker : IFrameworkModule {
        void FrameworkUpdate(float, float) override {
            // Asks just once, because a second read would find Scene.Menu already loaded and fail.
            if (!asked)
                FrameworkRegistry::GetComponent<ConfigComponent>()->ReadData(kAsset);
            asked = true;
        }
        bool asked = false;
    };
    TempFolder assets;
    assets.Write(kAsset, "\tScene.Menu\t\t1\n");
    TestFramework fw;
    fw.base.fileLoader().SetRoot(assets.path());
    auto& config = fw.Add<ConfigComponent>();
    Results results(fw);
    Asker asker;
    // The order puts the asker ahead of the loader within one update. A read asked for there is
    // held over: nothing is loaded after step 1, the value is there after step 2, and the event
    // arrives in step 3.
    FrameworkRegistry::RegisterModule(asker, ModuleOrder::Procedures);
    fw.Step();  // asked by a procedure, before the loader's turn in the same update
    EXPECT_FALSE(config.HasConfig("Scene.Menu"));
    fw.Step();
    EXPECT_TRUE(config.HasConfig("Scene.Menu"));
    EXPECT_TRUE(results.successes.empty());
    fw.Step();
    EXPECT_EQ(results.successes.size(), 1u);
    // The asker is a local, so it has to leave the registry before it goes out of scope. The
    // checks above are EXPECTs, which carry on after a failure and still get here.
    FrameworkRegistry::UnregisterModule(asker);
}

TEST(ConfigComponent, AMalformedLineFailsTheWholeAssetAndAddsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines count from 1. Four columns are required, no more and no fewer, and a line holding a
    // single space counts as one column instead of being skipped like an empty one.
    const Case cases[] = {
        {"\tA\t\t1\n\tB\t2\n", "line 2 has 3 tab-separated columns instead of 4"},
        {"\tA\t\t1\n\tB\t\t2\textra\n", "line 2 has 5 tab-separated columns"},
        {"\t\t\t1\n", "line 1 has an empty config name"},
        {"\tA\t\t1\n\tA\t\t2\n", "line 2 repeats config 'A'"},
        {"\tLoaded\t\t1\n", "config 'Loaded' is already loaded"},
        {"\tA\t\t1\n \n", "line 2 has 1 tab-separated columns"},
    };
    for (const Case& c : cases) {
        TempFolder assets;
        assets.Write(kAsset, c.text);
        TestFramework fw;
        fw.base.fileLoader().SetRoot(assets.path());
        auto& config = fw.Add<ConfigComponent>();
        // Gives the 'Loaded' case something to collide with, and shows in the others that a failed
        // read leaves earlier configs alone.
        ASSERT_TRUE(config.AddConfig("Loaded", "0"));
        Results results(fw);
        config.ReadData(kAsset);
        fw.Step(2);
        ASSERT_EQ(results.failures.size(), 1u) << c.text;
        EXPECT_NE(results.failures[0].find(c.error), std::string::npos) << results.failures[0];
        EXPECT_NE(results.failures[0].find(kAsset), std::string::npos) << results.failures[0];
        EXPECT_EQ(config.Count(), 1u) << c.text;
        EXPECT_FALSE(config.HasConfig("A"));
    }
}

TEST(ConfigComponent, ALargeConfigIsReadWholeAndItsLastRepeatIsFound) {
    constexpr int kLines = 40000;
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "\tName" + std::to_string(i) + "\t\t" + std::to_string(i) + "\n";
    TestFramework fw;
    auto& config = fw.Add<ConfigComponent>();
    std::string error;
    ASSERT_TRUE(config.ParseData(text, &error)) << error;
    EXPECT_EQ(config.Count(), static_cast<size_t>(kLines));
    EXPECT_EQ(config.GetInt("Name0"), 0);
    EXPECT_EQ(config.GetInt("Name39999"), 39999);

    TestFramework again;
    auto& repeated = again.Add<ConfigComponent>();
    EXPECT_FALSE(repeated.ParseData(text + "\tName123\t\t7\n", &error));
    EXPECT_NE(error.find("line 40001 repeats config 'Name123'"), std::string::npos) << error;
    EXPECT_EQ(repeated.Count(), 0u);
}

TEST(ConfigComponent, AMissingOrEscapingAssetFailsWithItsUserData) {
    TempFolder assets;
    TestFramework fw;
    fw.base.fileLoader().SetRoot(assets.path());
    auto& config = fw.Add<ConfigComponent>();
    Results results(fw);
    int requester = 0;
    config.ReadData("Assets/GameMain/Configs/Nope.txt", ObjectRef(&requester));
    config.ReadData("../outside.txt", ObjectRef(&requester));
    config.ReadData("/etc/passwd", ObjectRef(&requester));
    // One step for the loader to refuse the reads, one to deliver the events, which come in the
    // order of asking.
    fw.Step(2);
    ASSERT_EQ(results.failures.size(), 3u);
    EXPECT_NE(results.failures[0].find("Can not open asset"), std::string::npos);
    EXPECT_NE(results.failures[1].find("leaves the asset root"), std::string::npos);
    EXPECT_NE(results.failures[2].find("absolute path"), std::string::npos);
    for (const ObjectRef& ud : results.userData)
        EXPECT_TRUE(ud.RefersTo(&requester));
}

TEST(ConfigComponent, AnInstalledLoaderServesTheReads) {
    TestFramework fw;
    std::vector<std::pair<std::string, int>> asked;
    // This loader answers inside the call itself, so the text is parsed before ReadData returns
    // and the value can be read without a step.
    fw.base.SetAssetLoader([&](const std::string& path, int priority, AssetCallback done) {
        asked.emplace_back(path, priority);
        done(true, "\tFrom.Loader\t\t42\n", {});
    });
    auto& config = fw.Add<ConfigComponent>();
    Results results(fw);
    config.ReadData("any.txt", 7, {});
    EXPECT_EQ(config.GetInt("From.Loader"), 42);
    EXPECT_TRUE(results.successes.empty());  // even an immediate answer arrives as a queued event
    fw.Step();
    EXPECT_EQ(results.successes.size(), 1u);
    // Path and priority reach the loader unchanged.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"any.txt", 7}}));
}

TEST(ConfigComponent, AddAndRemoveRefuseEmptyAndRepeatedNames) {
    TestFramework fw;
    auto& config = fw.Add<ConfigComponent>();
    EXPECT_TRUE(config.AddConfig("Scene.Menu", "1"));
    EXPECT_FALSE(config.AddConfig("Scene.Menu", "2"));
    EXPECT_FALSE(config.AddConfig("", "2"));
    // The refused second add did not overwrite the value.
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_TRUE(config.RemoveConfig("Scene.Menu"));
    EXPECT_FALSE(config.RemoveConfig("Scene.Menu"));
}

}  // namespace
