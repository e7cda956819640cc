// A small HTTP server on 127.0.0.1 for tests, each connection answered on its own thread. A path
// answers with canned bytes as they stand (status line, headers and body), or serves a file the
// way a real server does: 200 with the whole body, or 206 with the rest of it for a Range request.
// A served file can misbehave on purpose: cut the connection after some bytes (and a silence) for
// its first few requests, or trickle its body slowly. Every request is recorded.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing {

class LoopbackHttpServer {
public:
    struct Reply {
        std::string raw;      // written as it is (status line, headers and body)
        bool silent = false;  // read the request, then say nothing until the client gives up
    };
    struct File {
        std::string body;
        // The first `cutTimes` answers close the connection after `cutAfter` bytes of body, once
        // they have held it silent for `holdMs`.
        int cutTimes = 0;
        size_t cutAfter = 0;
        int holdMs = 0;
        // Sends the body in pieces of this many bytes, waiting `pauseMs` before each; 0 at once.
        size_t pieceBytes = 0;
        int pauseMs = 0;
        bool ranges = true;  // false: a Range request gets the whole file again (200)
    };
    struct Received {
        std::string method;
        std::string target;
        std::string body;
        std::string range;  // the Range header's value, or empty
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;

    static std::string Ok(const std::string& body);
    void Set(const std::string& path, Reply reply);
    void Set(const std::string& path, const std::string& raw) { Set(path, Reply{raw, false}); }
    void Serve(const std::string& path, File file);
    std::vector<Received> requests();

private:
    void Listen();
    void Answer(int client);
    bool SendFile(int client, const Received& request, File& file);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, File> files_;
    std::vector<Received> received_;
    std::vector<std::thread> connections_;
    std::thread thread_;
};

}  // namespace framework::testing
