// The far end of the game's packet channel for tests and benchmarks: a server on 127.0.0.1 that
// reads packets in the game's framing (4-byte header with id and length, 4-byte body length,
// body), answers every client heartbeat with a server heartbeat while asked to, records the
// packets it got, and can send any bytes, at once or in pieces.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace frimble::harness {

class PacketServer {
public:
    struct Received {
        int id = 0;
        std::string frame;  // the whole packet as it came, header included
    };

    PacketServer();
    ~PacketServer();
    PacketServer(const PacketServer&) = delete;
    PacketServer& operator=(const PacketServer&) = delete;

    int port() const { return port_; }
    void SetAnswerHeartBeats(bool answer) { answer_ = answer; }
    // Queued for the connected client; the pieces go out one per pass of the server, some
    // milliseconds apart, so the client reads them separately.
    void Send(std::vector<std::string> pieces);
    // Closes the connection (after what was queued).
    void HangUp() { hangUp_ = true; }

    std::vector<Received> received();
    int heartBeats() const { return heartBeats_; }
    int connections() const { return connections_; }

    // One packet in the game's framing.
    static std::string Frame(int id, const std::string& body);

private:
    void Serve();
    void Parse(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> answer_ = true;
    std::atomic<bool> hangUp_ = false;
    std::atomic<int> heartBeats_ = 0;
    std::atomic<int> connections_ = 0;
    std::mutex mutex_;
    std::vector<std::string> outgoing_;
    std::vector<Received> received_;
    std::string buffer_;
    std::thread thread_;
};

}  // namespace frimble::harness
