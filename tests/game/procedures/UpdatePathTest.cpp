// The updatable start-up end to end: the whole game against an update server on 127.0.0.1 that
// serves a version record, a version list and resources, from the splash to the menu or to the
// procedure where the start-up has to stop.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFlowFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/base/BaseComponent.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/procedures/update/ProcedureUpdateResources.h"
#include "game/ui/UpdateResourceForm.h"
#include "testing/framework/LoopbackHttpServer.h"
#include "testing/game/UpdateServer.h"

namespace frimble::flowtest {
namespace {

using framework::testing::LoopbackHttpServer;
constexpr const char* kConfig = "Assets/GameMain/Configs/DefaultConfig.txt";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Packaged(const std::string& name) {
    std::string bytes = harness::UpdateServer::SourceFile(name);
    EXPECT_FALSE(bytes.empty()) << name << " is missing from the source tree";
    return bytes;
}

class UpdatePathTest : public ::testing::Test {
protected:
    UpdatePathTest() { Haptics::SetService(haptics); }
    ~UpdatePathTest() override {
        game.reset();
        Haptics::SetService(nullptr);
    }

    // Starts the game in the updatable mode with the server's record as its check-version address.
    void Start(const std::string& versionPath = "/version.json") {
        game = std::make_unique<GameProcess>(data.path());
        auto* base = framework::FrameworkRegistry::GetComponent<framework::BaseComponent>();
        ASSERT_NE(base, nullptr);
        base->SetResourceMode(framework::ResourceMode::Updatable);
        game->Step();
        auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
        ASSERT_NE(procedures, nullptr);
        ProcedureSplash* splash = procedures->GetProcedure<ProcedureSplash>();
        ASSERT_NE(splash, nullptr);
        splash->SetBuildInfo({.GameVersion = "1.0",
                              .InternalGameVersion = 1,
                              .CheckVersionUrl = server.http.Url(versionPath)});
    }
    // Steps (recording each procedure entered and what the update screen shows) until `done` or
    // until `seconds` of wall-clock time have passed.
    template <class Done>
    bool RunUntil(Done done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            game->Step();
            Record();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool ReachMenu() {
        return RunUntil([&] { return game->Procedure() == "ProcedureMain"; });
    }
    // Runs a while and answers whether the start-up stayed in `procedure`.
    bool StaysIn(const std::string& procedure) {
        RunUntil([] { return false; }, 1.0);
        return game->Procedure() == procedure;
    }
    void Record() {
        const std::string name = game->Procedure();
        if (path.empty() || path.back() != name)
            path.push_back(name);
        auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
        auto* update = procedures ? procedures->GetProcedure<ProcedureUpdateResources>() : nullptr;
        if (UpdateResourceForm* screen = update ? update->Screen() : nullptr) {
            const std::string text = screen->m_DescriptionText ? screen->m_DescriptionText->text : "";
            if (shown.empty() || shown.back() != text)
                shown.push_back(text);
            bar = screen->m_ProgressSlider ? screen->m_ProgressSlider->value() : -1.0f;
        }
    }
    // What went on, for a failure's message.
    std::string Story() const {
        std::string out = "procedures:";
        for (const std::string& name : path)
            out += " " + name;
        for (const auto& [level, line] : log.lines())
            if (level >= engine::LogLevel::Warning)
                out += "\n  " + line;
        return out;
    }
    bool Passed(const std::string& procedure) const {
        return std::find(path.begin(), path.end(), procedure) != path.end();
    }
    std::filesystem::path Updated(const std::string& name) const { return data.path() / "Resources" / name; }

    engine::Log::Capture log;
    engine::fixture::TempFolder data{"frimble-update-"};
    std::shared_ptr<sdk::NullHaptics> haptics = std::make_shared<sdk::NullHaptics>();
    harness::UpdateServer server;
    std::unique_ptr<GameProcess> game;
    std::vector<std::string> path;
    std::vector<std::string> shown;  // the update screen's texts, in order
    float bar = -1.0f;               // its bar, last seen
};

TEST_F(UpdatePathTest, UpToDateGoesStraightFromTheCheckToThePreload) {
    server.List(kConfig, Packaged(kConfig));
    server.Publish();
    // The list this version names is there already.
    std::filesystem::create_directories(data.path() / "Resources");
    std::ofstream(data.path() / "Resources" / "VersionList.json") << server.VersionList();
    Start();
    ASSERT_TRUE(ReachMenu()) << Story();
    EXPECT_TRUE(Passed("ProcedureCheckVersion"));
    EXPECT_FALSE(Passed("ProcedureUpdateVersion"));
    EXPECT_TRUE(Passed("ProcedureCheckResources"));
    EXPECT_FALSE(Passed("ProcedureUpdateResources"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Latest game version is '1.1 (2)', local game version is '1.0 (1)'."));
    EXPECT_FALSE(server.Asked("/res/VersionList.json"));
}

// An outdated list is downloaded, the resources it names follow with the progress on the update
// screen (a slow server gives several steps), and the game then loads the updated files.
TEST_F(UpdatePathTest, AnOutdatedListAndItsResourcesDownloadWithProgress) {
    const std::string config = Packaged(kConfig) + "#\tUpdated by the server\n";
    server.List(kConfig, config, {.body = config, .pieceBytes = 24, .pauseMs = 30});
    server.Publish({.body = {}, .pieceBytes = 40, .pauseMs = 20});
    Start();
    ASSERT_TRUE(ReachMenu()) << Story();
    const std::vector<std::string> road = {"ProcedureCheckVersion", "ProcedureUpdateVersion",
                                           "ProcedureCheckResources", "ProcedureUpdateResources",
                                           "ProcedurePreload"};
    for (const std::string& procedure : road)
        EXPECT_TRUE(Passed(procedure)) << procedure;
    EXPECT_EQ(ReadFile(Updated(kConfig)), config);
    EXPECT_EQ(ReadFile(Updated("VersionList.json")), server.VersionList());
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front().rfind("Updating 0/1 (", 0), 0u) << shown.front();
    EXPECT_NE(
        shown.back().find("Updating 1/1 (" + ProcedureUpdateResources::GetByteLengthString(config.size())),
        std::string::npos)
        << shown.back();
    EXPECT_FLOAT_EQ(bar, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Update resources complete with no errors."));
    // The screen goes with its procedure.
    auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
    EXPECT_EQ(procedures->GetProcedure<ProcedureUpdateResources>()->Screen(), nullptr);
}

TEST_F(UpdatePathTest, AForcedGameUpdateStopsAtTheVersionCheck) {
    server.forceUpdate = true;
    server.List(kConfig, Packaged(kConfig));
    server.Publish();
    Start();
    RunUntil([&] { return log.Contains("Latest game version is"); });
    EXPECT_TRUE(StaysIn("ProcedureCheckVersion"));
    EXPECT_FALSE(server.Asked("/res/VersionList.json"));
}

// A server that fails, cuts the record off or sends something that is not a record: the start-up
// logs it and waits at the version check.
TEST_F(UpdatePathTest, AServerThatFailsOrSendsGarbageStopsAtTheVersionCheck) {
    struct Case {
        const char* name;
        std::string raw;  // the whole answer to the record request
        bool cut;         // the record itself, cut off halfway
        const char* logged;
    };
    const Case cases[] = {
        {"server error", "HTTP/1.0 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n", false,
         "Check version failure, error message is 'HTTP 500'."},
        {"garbage", LoopbackHttpServer::Ok("<html>not a record</html>"), false, "Parse VersionInfo failure."},
        {"damaged record", LoopbackHttpServer::Ok("{\"ForceUpdateGame\": false, \"LatestGameVersion\": 3}"),
         false, "Parse VersionInfo failure."},
        {"dropped connection", "", true, "Check version failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture caseLog;
        path.clear();
        server.List(kConfig, Packaged(kConfig));
        if (c.cut) {
            server.Publish();
            server.Publish({.body = {}, .cutTimes = 100, .cutAfter = 12});
        } else {
            server.http.Set("/broken.json", c.raw);
        }
        Start(c.cut ? "/version.json" : "/broken.json");
        // On a busy machine the answer may take a while: wait for it, then see the start-up stay.
        RunUntil([&] { return caseLog.Contains(c.logged); });
        EXPECT_TRUE(StaysIn("ProcedureCheckVersion"));
        EXPECT_TRUE(caseLog.Contains(c.logged));
        game.reset();
    }
}

TEST_F(UpdatePathTest, ADownloadCutHalfwayResumesAndTheStartUpGoesOn) {
    const std::string config = Packaged(kConfig) + "#\tUpdated by the server\n";
    const size_t half = config.size() / 2;
    server.List(kConfig, config, {.body = config, .cutTimes = 1, .cutAfter = half});
    server.Publish();
    Start();
    ASSERT_TRUE(ReachMenu()) << Story();
    EXPECT_EQ(ReadFile(Updated(kConfig)), config);
    EXPECT_EQ(server.http.requests().back().range, "bytes=" + std::to_string(half) + "-");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "retry count '1'."));
}

// The server's file does not match the list: it is refused on every try, the copy the player
// has stays, and the start-up stops at the update with errors.
TEST_F(UpdatePathTest, AFileWhoseChecksumDoesNotMatchIsRefusedAndTheOldCopyKept) {
    const std::string config = Packaged(kConfig) + "#\tUpdated by the server\n";
    std::string damaged = config;
    damaged[damaged.size() - 3] ^= 0x20;
    server.List(kConfig, config, {.body = damaged});
    server.Publish();
    const std::string old = Packaged(kConfig) + "#\tAn earlier update\n";
    std::filesystem::create_directories(Updated(kConfig).parent_path());
    std::ofstream(Updated(kConfig), std::ios::binary) << old;
    Start();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Update resources complete with errors."); }));
    EXPECT_TRUE(StaysIn("ProcedureUpdateResources"));
    EXPECT_EQ(ReadFile(Updated(kConfig)), old);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not the listed one"));
}

}  // namespace
}  // namespace frimble::flowtest
