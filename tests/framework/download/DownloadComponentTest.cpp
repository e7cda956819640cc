#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "framework/download/DownloadComponent.h"
#include "framework/download/DownloadEvents.h"
#include "testing/framework/LoopbackHttpServer.h"
#include "testing/framework/StepUntil.h"

using namespace framework;
using framework::testing::LoopbackHttpServer;
using framework::testing::StepUntil;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

struct Report {
    char kind;  // 'u'pdate, 's'uccess, 'f'ailure
    int serialId;
    std::string path;
    int64_t length;
    std::string error;
    ObjectRef userData;
    float speed;  // the manager's speed as the report arrived
};

struct DownloadTest : ::testing::Test {
    TestFramework fw;
    TempFolder data;
    DownloadComponent& downloads = fw.Add<DownloadComponent>();
    std::vector<Report> reports;

    void SetUp() override {
        downloads.SetDataFolder(data.path());
        auto record = [this](char kind) {
            return [this, kind](const ObjectRef&, const EventArgs& e) {
                const auto& d = static_cast<const DownloadEventArgsBase&>(e);
                std::string error = kind == 'f'
                                        ? static_cast<const DownloadFailureEventArgs&>(e).ErrorMessage()
                                        : std::string();
                reports.push_back({kind, d.SerialId(), d.DownloadPath(), d.CurrentLength(), error,
                                   d.UserData(), downloads.CurrentSpeed()});
            };
        };
        fw.events.Subscribe(DownloadUpdateEventArgs::EventId(), record('u'));
        fw.events.Subscribe(DownloadSuccessEventArgs::EventId(), record('s'));
        fw.events.Subscribe(DownloadFailureEventArgs::EventId(), record('f'));
    }
    size_t Finished() const {
        return std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.kind != 'u'; });
    }
    bool WaitFor(size_t finished) {
        return StepUntil(fw, [&] { return Finished() >= finished; });
    }
};

struct UpdateProcedure {};

TEST_F(DownloadTest, WritesTheBodyIntoTheDataFolderAndReportsProgressThenSuccess) {
    LoopbackHttpServer server;
    const std::string body(300 * 1024, 'r');
    server.Set("/res/pack.dat", LoopbackHttpServer::Ok(body));
    UpdateProcedure procedure;
    int id = downloads.AddDownload("Resources/pack.dat", server.Url("/res/pack.dat"), &procedure);
    EXPECT_EQ(downloads.WaitingCount(), 1u);
    ASSERT_TRUE(WaitFor(1));

    ASSERT_GE(reports.size(), 2u);
    const Report& done = reports.back();
    EXPECT_EQ(done.kind, 's');
    EXPECT_EQ(done.serialId, id);
    EXPECT_EQ(done.length, static_cast<int64_t>(body.size()));
    EXPECT_EQ(done.path, (data / "Resources/pack.dat").string());
    EXPECT_EQ(done.userData.As<UpdateProcedure>(), &procedure);
    EXPECT_EQ(data.Read("Resources/pack.dat"), body);
    EXPECT_FALSE(std::filesystem::exists(data / "Resources/pack.dat.download"));
    // Updates grow and end at the full length, before the success.
    int64_t last = 0;
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].kind, 'u');
        EXPECT_GT(reports[i].length, last);
        last = reports[i].length;
    }
    EXPECT_EQ(last, static_cast<int64_t>(body.size()));
    // The speed counts the bytes of the last second: up while they arrive. (The success itself may
    // come many frames later, after the file is flushed to the disk.)
    EXPECT_GT(reports[reports.size() - 2].speed, 0.0f);
    EXPECT_EQ(downloads.WaitingCount(), 0u);

    // The speed counts about one real second: it falls back once nothing arrives.
    fw.Step(70);
    EXPECT_EQ(downloads.CurrentSpeed(), 0.0f);
}

TEST_F(DownloadTest, AFailedDownloadKeepsTheOldCopyIntact) {
    LoopbackHttpServer server;
    server.Set("/short", "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\ntoo short");
    data.Write("Resources/pack.dat", "previous");
    int broken = downloads.AddDownload("Resources/pack.dat", server.Url("/short"));
    int missing = downloads.AddDownload("Resources/other.dat", server.Url("/none"));
    ASSERT_TRUE(WaitFor(2));
    std::vector<Report> failures;
    for (const Report& r : reports)
        if (r.kind == 'f')
            failures.push_back(r);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].serialId, broken);
    EXPECT_NE(failures[0].error.find("9 of 50"), std::string::npos);
    EXPECT_EQ(failures[1].serialId, missing);
    EXPECT_NE(failures[1].error.find("404"), std::string::npos);
    EXPECT_EQ(data.Read("Resources/pack.dat"), "previous");
    // The cut one keeps what arrived for the next attempt; an error status leaves nothing.
    EXPECT_EQ(data.Read("Resources/pack.dat.download"), "too short");
    EXPECT_FALSE(std::filesystem::exists(data / "Resources/other.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "Resources/other.dat.download"));
}

// A download cut halfway asks for the rest next time; whatever the server does with that request
// (sends the rest, sends it all again, or says the range is past the end), the file ends whole.
TEST_F(DownloadTest, ACutDownloadResumesWhereItStopped) {
    struct Case {
        const char* name;
        bool ranges;
        size_t held;  // bytes of the first attempt
        const char* expectedRange;
    };
    const std::string body(200 * 1024, 'a');
    std::string varied = body;
    for (size_t i = 0; i < varied.size(); ++i)
        varied[i] = static_cast<char>('a' + i % 23);
    const Case cases[] = {
        {"range served", true, 80 * 1024, "bytes=81920-"},
        {"range ignored", false, 80 * 1024, "bytes=81920-"},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        const std::string path = std::string("/") + (c.ranges ? "ranges" : "whole");
        server.Serve(path, {.body = varied, .cutTimes = 1, .cutAfter = c.held, .ranges = c.ranges});
        const std::string file = std::string("Resources") + path + ".dat";
        downloads.AddDownload(file, server.Url(path));
        ASSERT_TRUE(WaitFor(1));
        ASSERT_EQ(reports.back().kind, 'f');
        EXPECT_EQ(std::filesystem::file_size(data / (file + ".download")), c.held);
        downloads.AddDownload(file, server.Url(path));
        ASSERT_TRUE(WaitFor(2));
        ASSERT_EQ(reports.back().kind, 's') << reports.back().error;
        EXPECT_EQ(reports.back().length, static_cast<int64_t>(varied.size()));
        EXPECT_EQ(data.Read(file), varied);
        EXPECT_EQ(server.requests().back().range, c.expectedRange);
    }
    // A partial file as long as the whole one: the server refuses the range and it comes again.
    reports.clear();
    server.Serve("/done", {.body = "complete"});
    data.Write("done.dat.download", "complete");
    downloads.AddDownload("done.dat", server.Url("/done"));
    ASSERT_TRUE(StepUntil(fw, [&] { return !reports.empty() && reports.back().kind != 'u'; }));
    EXPECT_EQ(reports.back().kind, 's') << reports.back().error;
    EXPECT_EQ(data.Read("done.dat"), "complete");
}

// The timeout is for a silent connection: a slow but steady download goes on past it, one that
// stops sending fails (and keeps its bytes).
TEST_F(DownloadTest, ATimeoutEndsASilentDownloadNotASlowOne) {
    LoopbackHttpServer server;
    const std::string body(4000, 's');
    server.Serve("/steady", {.body = body, .pieceBytes = 400, .pauseMs = 60});
    server.Serve("/stalls", {.body = body, .pieceBytes = 2000, .pauseMs = 900});
    downloads.SetTimeout(0.4f);
    downloads.AddDownload("steady.dat", server.Url("/steady"));
    downloads.AddDownload("stalls.dat", server.Url("/stalls"));
    ASSERT_TRUE(WaitFor(2));
    std::vector<Report> done;
    for (const Report& r : reports)
        if (r.kind != 'u')
            done.push_back(r);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].kind, 's') << done[0].error;
    EXPECT_EQ(data.Read("steady.dat"), body);
    EXPECT_EQ(done[1].kind, 'f');
    EXPECT_NE(done[1].error.find("nothing arrived"), std::string::npos) << done[1].error;
    EXPECT_FALSE(std::filesystem::exists(data / "stalls.dat"));
}

TEST_F(DownloadTest, RefusesPathsOutsideTheDataFolderAndReadsFileAddresses) {
    TempFolder source;
    source.Write("list.dat", "version list");
    int outside = downloads.AddDownload("../escape.dat", "file://" + (source / "list.dat").string());
    int absolute = downloads.AddDownload("/tmp/escape.dat", "file://" + (source / "list.dat").string());
    int copied = downloads.AddDownload("GameResourceVersion.dat", "file://" + (source / "list.dat").string());
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(WaitFor(3));
    ASSERT_EQ(Finished(), 3u);
    for (const Report& r : reports) {
        if (r.serialId == outside || r.serialId == absolute) {
            EXPECT_EQ(r.kind, 'f');
            EXPECT_NE(r.error.find("refused"), std::string::npos);
        }
    }
    EXPECT_EQ(reports.back().kind, 's');
    EXPECT_EQ(reports.back().serialId, copied);
    EXPECT_EQ(data.Read("GameResourceVersion.dat"), "version list");
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape.dat"));
}

TEST_F(DownloadTest, ARemovedDownloadStopsAndReportsNothing) {
    LoopbackHttpServer server;
    server.Set("/slow", LoopbackHttpServer::Reply{"", true});
    int id = downloads.AddDownload("slow.dat", server.Url("/slow"));
    ASSERT_TRUE(StepUntil(fw, [&] { return !server.requests().empty(); }));
    EXPECT_TRUE(downloads.RemoveDownload(id));
    EXPECT_FALSE(downloads.RemoveDownload(id));
    // The worker gives up; the next download runs and nothing is left of the removed one.
    server.Set("/fast", LoopbackHttpServer::Ok("x"));
    downloads.AddDownload("fast.dat", server.Url("/fast"));
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(reports.back().kind, 's');
    for (const Report& r : reports)
        EXPECT_NE(r.serialId, id);
    EXPECT_FALSE(std::filesystem::exists(data / "slow.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "slow.dat.download"));
}

}  // namespace
