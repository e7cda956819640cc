// A one-client TCP server on 127.0.0.1 for the network tests: echoes what it receives (unless told
// to keep quiet), can send raw bytes of its own and can hang up.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "testing/framework/LoopbackListener.h"

namespace framework::testing {

// The listener is open before the thread starts, so a client can connect as soon as the
// constructor returns. Serve() alone uses the client socket; the other methods set atomics or fill
// a queue under the mutex.
class LoopbackEchoServer {
public:
    LoopbackEchoServer() {
        listener_ = OpenLoopbackListener(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    // Joins before closing, because Serve() polls the listener until it sees stop_.
    ~LoopbackEchoServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    void SetEcho(bool echo) { echo_ = echo; }
    // Queues the bytes for the next pass of Serve(). With no client connected they wait for one.
    void SendRaw(const std::string& bytes) {
        std::lock_guard lock(mutex_);
        outgoing_ += bytes;
    }
    // Serve() acts on the flag once a client is there, then clears it, so one call ends one
    // connection.
    void HangUp() { hangUp_ = true; }
    size_t receivedBytes() const { return received_; }
    int connections() const { return connections_; }

private:
    void Serve() {
        int client = -1;
        char buffer[64 * 1024];
        while (!stop_) {
            if (client < 0) {
                // The short timeout brings the loop back to check stop_ about every 5 ms.
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 5) > 0) {
                    client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (client >= 0)
                        ++connections_;
                }
                continue;
            }
            if (hangUp_) {
                ::close(client);
                client = -1;
                hangUp_ = false;
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                if (!outgoing_.empty()) {
                    ::send(client, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
                    outgoing_.clear();
                }
            }
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            // Zero means that the peer closed and a negative value an error. Either way the server
            // goes back to accepting.
            if (got <= 0) {
                ::close(client);
                client = -1;
                continue;
            }
            received_ += static_cast<size_t>(got);
            if (echo_) {
                for (ssize_t sent = 0; sent < got;) {
                    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
                    // lost peer into an error result instead of a signal that would end the
                    // process.
                    ssize_t n = ::send(client, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += n;
                }
            }
        }
        if (client >= 0)
            ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> echo_ = true;
    std::atomic<bool> hangUp_ = false;
    std::atomic<size_t> received_ = 0;
    std::atomic<int> connections_ = 0;
    std::mutex mutex_;
    std::string outgoing_;
    std::thread thread_;
};

}  // namespace framework::testing
