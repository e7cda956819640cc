#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "../webrequest/LoopbackHttpServer.h"
#include "framework/download/DownloadComponent.h"
#include "framework/download/DownloadEvents.h"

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

TEST_F(DownloadTest, AFailedDownloadLeavesNoFileAndAnOldCopyIntact) {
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
    EXPECT_FALSE(std::filesystem::exists(data / "Resources/pack.dat.download"));
    EXPECT_FALSE(std::filesystem::exists(data / "Resources/other.dat"));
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
