// A tiny HTTP server on 127.0.0.1 for tests: answers each connection on its own thread from a table
// of canned replies by path, and records the requests it got.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../network/LoopbackListener.h"

namespace framework::testing {

class LoopbackHttpServer {
public:
    struct Reply {
        std::string raw;      // written as it is (status line, headers and body)
        bool silent = false;  // read the request, then say nothing until the client gives up
    };
    struct Received {
        std::string method;
        std::string target;
        std::string body;
    };

    LoopbackHttpServer() {
        listener_ = OpenLoopbackListener(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    static std::string Ok(const std::string& body) {
        return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    void Set(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void Set(const std::string& path, const std::string& raw) { Set(path, Reply{raw, false}); }
    std::vector<Received> requests() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                Answer(client);
        }
    }
    // One connection at a time is enough for these tests.
    void Answer(int client) {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        size_t bodyLength = 0;
        while (!stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            data.append(buffer, static_cast<size_t>(got));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                auto at = data.find("Content-Length: ");
                if (at != std::string::npos && at < headEnd)
                    bodyLength = std::stoul(data.substr(at + 16));
            }
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength)
                break;
        }
        Received request;
        request.method = data.substr(0, data.find(' '));
        auto targetStart = data.find(' ') + 1;
        request.target = data.substr(targetStart, data.find(' ', targetStart) - targetStart);
        request.body = headEnd == std::string::npos ? "" : data.substr(headEnd + 4);
        Reply reply{"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false};
        {
            std::lock_guard lock(mutex_);
            received_.push_back(request);
            auto it = replies_.find(request.target);
            if (it != replies_.end())
                reply = it->second;
        }
        if (reply.silent) {
            // Keep the connection open without a word until the client leaves.
            while (!stop_) {
                pollfd p{client, POLLIN, 0};
                if (::poll(&p, 1, 10) > 0 && ::recv(client, buffer, sizeof(buffer), 0) <= 0)
                    break;
            }
        } else {
            ::send(client, reply.raw.data(), reply.raw.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Received> received_;
    std::thread thread_;
};

// Steps the world until `done` holds or half a minute of wall-clock time passes. The wait is
// generous because a download ends with an fsync, which a busy disk can hold up for seconds.
template <class Fw, class Done>
bool StepUntil(Fw& fw, Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        fw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace framework::testing
