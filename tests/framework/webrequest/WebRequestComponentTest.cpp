/*
 * Drives the web request component through real file reads and loopback sockets and checks what it
 * reports through its success and failure events. The fixture subscribes to both events and turns
 * them into one list of answers; a test queues its requests, then steps the framework until enough
 * answers have come, and reads them by index. That indexing relies on answers arriving in the
 * order the requests were added. Server replies are set before the requests that need them, since
 * a path without a reply gets a 404.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "framework/webrequest/WebRequestEvents.h"
#include "testing/framework/LoopbackHttpServer.h"
#include "testing/framework/LoopbackListener.h"
#include "testing/framework/StepUntil.h"

using namespace framework;
using framework::testing::LoopbackHttpServer;
using framework::testing::StepUntil;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// A success or a failure flattened into one record, so that one list keeps the order between the
// two. `ok` decides how to read `bytesOrError`: the response body when true, the error message
// when false.
struct Answer {
    int serialId;
    bool ok;
    std::string uri;
    std::string bytesOrError;
    ObjectRef userData;
};

struct WebRequestTest : ::testing::Test {
    TestFramework fw;
    // Initialised from `fw`, so it has to stay declared after it: members are built in declaration
    // order.
    WebRequestComponent& web = fw.Add<WebRequestComponent>();
    std::vector<Answer> answers;

    // Each handler casts the event straight to the type whose id it subscribed with, unchecked, so
    // the id and the cast must be changed together.
    void SetUp() override {
        fw.events.Subscribe(WebRequestSuccessEventArgs::EventId(), [this](const ObjectRef&,
                                                                          const EventArgs& e) {
            const auto& s = static_cast<const WebRequestSuccessEventArgs&>(e);
            answers.push_back({s.SerialId(), true, s.WebRequestUri(), s.GetWebResponseBytes(), s.UserData()});
        });
        fw.events.Subscribe(
            WebRequestFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
                const auto& f = static_cast<const WebRequestFailureEventArgs&>(e);
                answers.push_back({f.SerialId(), false, f.WebRequestUri(), f.ErrorMessage(), f.UserData()});
            });
    }
    // Waits for at least `count` answers, so surplus ones do not fail here; a test that cares
    // about extras compares the size itself. False means that StepUntil ran out of time.
    bool WaitFor(size_t count) {
        return StepUntil(fw, [&] { return answers.size() >= count; });
    }
};

struct CheckVersionProcedure {};

TEST_F(WebRequestTest, ReadsFileAddressesAndAnswersLaterWithTheUserData) {
    TempFolder folder;
    // The explicit length keeps what follows the embedded zero: 27 characters of JSON, the zero,
    // 0xff and the literal's own terminator make 30. Built without it, the string would end at 27
    // and the test could not tell whether binary content survives.
    const std::string bytes("{\"LatestGameVersion\":\"1.2\"}\0\xff", 30);
    folder.Write("Version File.txt", bytes);
    CheckVersionProcedure procedure;
    // The file on disk has a space in its name, so this succeeds only if %20 is decoded before the
    // file is opened.
    int ok = web.AddWebRequest("file://" + (folder / "Version%20File.txt").string(), &procedure);
    int missing = web.AddWebRequest("file://" + (folder / "none.txt").string(), &procedure);
    // Same existing file as the first request, but with a body to post; a file address cannot take
    // one, so it has to fail.
    int posted = web.AddWebRequest("file://" + (folder / "Version%20File.txt").string(), std::string("x"));
    EXPECT_LT(ok, missing);
    EXPECT_EQ(web.WaitingCount(), 3u);
    // Adding a request must not report anything by itself; answers come with the later steps.
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(WaitFor(3));
    EXPECT_EQ(web.WaitingCount(), 0u);
    EXPECT_EQ(answers[0].serialId, ok);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].bytesOrError, bytes);
    // The very pointer handed in has to come back, on success and on failure alike, so that a
    // caller can recognise its own requests.
    EXPECT_EQ(answers[0].userData.As<CheckVersionProcedure>(), &procedure);
    EXPECT_EQ(answers[1].serialId, missing);
    EXPECT_FALSE(answers[1].ok);
    EXPECT_NE(answers[1].bytesOrError.find("none.txt"), std::string::npos);
    EXPECT_EQ(answers[1].userData.As<CheckVersionProcedure>(), &procedure);
    EXPECT_EQ(answers[2].serialId, posted);
    EXPECT_FALSE(answers[2].ok);
}

TEST_F(WebRequestTest, TalksHttpToALoopbackServer) {
    LoopbackHttpServer server;
    server.Set("/version.json?platform=linux", LoopbackHttpServer::Ok("{\"ForceUpdateGame\":false}"));
    server.Set("/echo", LoopbackHttpServer::Ok("posted"));
    // Announces 100 bytes, sends the 9 of "only this" and closes. The body must be reported as cut
    // short, with both numbers in the message, and not passed on as a success.
    server.Set("/short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    // Without a Content-Length the end of the body is the closing of the connection, which the
    // server does right after sending.
    server.Set("/until-close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nno length given");
    server.Set("/garbage", "SMTP ready\r\n\r\n");

    web.AddWebRequest(server.Url("/version.json?platform=linux"));
    // The extra string makes this a POST with that string as its body, as the recorded request
    // confirms below.
    web.AddWebRequest(server.Url("/echo"), std::string("a=1&b=2"));
    web.AddWebRequest(server.Url("/missing"));
    web.AddWebRequest(server.Url("/short"));
    web.AddWebRequest(server.Url("/until-close"));
    web.AddWebRequest(server.Url("/garbage"));
    // The same server reached by host name, so this one depends on name lookup as well.
    web.AddWebRequest("http://localhost:" + std::to_string(server.port()) + "/echo");
    ASSERT_TRUE(WaitFor(7));

    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].bytesOrError, "{\"ForceUpdateGame\":false}");
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].bytesOrError, "posted");
    EXPECT_FALSE(answers[2].ok);
    EXPECT_NE(answers[2].bytesOrError.find("404"), std::string::npos);
    EXPECT_FALSE(answers[3].ok);
    EXPECT_NE(answers[3].bytesOrError.find("9 of 100"), std::string::npos);
    EXPECT_TRUE(answers[4].ok);
    EXPECT_EQ(answers[4].bytesOrError, "no length given");
    EXPECT_FALSE(answers[5].ok);
    EXPECT_TRUE(answers[6].ok);

    auto requests = server.requests();
    // The failed requests count too: the server records a request before it looks up the reply.
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/version.json?platform=linux");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "a=1&b=2");
}

TEST_F(WebRequestTest, RefusesSchemesItDoesNotSpeakWithoutReachingOut) {
    // Besides unknown or absent schemes, the list holds a port above 65535, a port with a letter
    // in it, and a file address where "relative" stands in the place of the host.
    const char* refused[] = {
        "ftp://127.0.0.1/file",
        "gopher://127.0.0.1/",
        "version.json",
        "",
        "127.0.0.1:80/version.json",
        "http://127.0.0.1:99999/",
        "http://127.0.0.1:80x/",
        "file://relative/path",
    };
    for (const char* uri : refused)
        web.AddWebRequest(uri);
    // A refused address still yields a failure answer, the empty one included; a request dropped
    // silently would make this wait fail.
    ASSERT_TRUE(WaitFor(std::size(refused)));
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i]);
        EXPECT_FALSE(answers[i].ok);
        EXPECT_EQ(answers[i].uri, refused[i]);
        EXPECT_FALSE(answers[i].bytesOrError.empty());
    }
    EXPECT_NE(answers[0].bytesOrError.find("only http, https and file"), std::string::npos);
}

TEST_F(WebRequestTest, FollowsRedirectsButNotForeverNorToOtherSchemes) {
    LoopbackHttpServer server;
    // The Location is a bare path, so it has to be resolved against the host and port of the first
    // address.
    server.Set("/old", "HTTP/1.1 301 Moved\r\nLocation: /new\r\nContent-Length: 0\r\n\r\n");
    server.Set("/new", LoopbackHttpServer::Ok("moved here"));
    // Points at itself, so the request can end only if the client gives up following.
    server.Set("/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
    // File addresses work when asked for directly, but a server must not be able to send the
    // client to a local file.
    server.Set("/to-file",
               "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    web.AddWebRequest(server.Url("/old"));
    web.AddWebRequest(server.Url("/loop"));
    web.AddWebRequest(server.Url("/to-file"));
    ASSERT_TRUE(WaitFor(3));
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].bytesOrError, "moved here");
    EXPECT_FALSE(answers[1].ok);
    EXPECT_FALSE(answers[2].ok);
}

// A server that does not speak TLS fails an https request with a TLS error, never a plain answer.
TEST_F(WebRequestTest, HttpsToAServerWithoutTlsFailsAsATlsError) {
    int port = 0;
    const int listener = framework::testing::OpenLoopbackListener(port);
    std::thread server([listener] {
        pollfd p{listener, POLLIN, 0};
        // Gives up after ten seconds without a connection, so that the join below cannot hang on a
        // client that never came.
        if (::poll(&p, 1, 10000) <= 0)
            return;
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        const std::string plain = LoopbackHttpServer::Ok("{}");
        ::send(client, plain.data(), plain.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        // Reads and drops what the client sends until it leaves. Closing with unread bytes could
        // reset the connection and lose the plain reply before the client has seen it.
        char buffer[4096];
        while (::recv(client, buffer, sizeof(buffer), 0) > 0) {
        }
        ::close(client);
    });
    web.AddWebRequest("https://127.0.0.1:" + std::to_string(port) + "/version.json");
    ASSERT_TRUE(WaitFor(1));
    server.join();
    ::close(listener);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_NE(answers[0].bytesOrError.find("TLS"), std::string::npos) << answers[0].bytesOrError;
}

TEST_F(WebRequestTest, ARemovedRequestReportsNothingAndASilentServerTimesOut) {
    LoopbackHttpServer server;
    server.Set("/slow", LoopbackHttpServer::Reply{"", true});
    // Short, so that the silent server's timeout comes well before StepUntil gives up.
    web.SetTimeout(0.2f);
    int removed = web.AddWebRequest(server.Url("/slow"));
    int timedOut = web.AddWebRequest(server.Url("/slow"));
    EXPECT_TRUE(web.RemoveWebRequest(removed));
    // The id is already gone after the first removal, so a second one reports false.
    EXPECT_FALSE(web.RemoveWebRequest(removed));
    ASSERT_TRUE(WaitFor(1));
    // Further steps give the removed request a chance to report; the count must still be one.
    fw.Step(5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].serialId, timedOut);
    EXPECT_NE(answers[0].bytesOrError.find("timed out"), std::string::npos);
}

}  // namespace
