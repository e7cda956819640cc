/*
 * A background thread does the socket work: it accepts one client at a time, sends queued pieces,
 * and reads bytes into buffer_, from which Parse cuts packets. Callers reach it through atomics
 * and through outgoing_ and received_, which mutex_ guards. buffer_ needs no lock, as that thread
 * alone touches it.
 */
#include "testing/game/PacketServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "testing/framework/LoopbackListener.h"

namespace frimble::harness {

namespace {
constexpr int kClientHeartBeat = 1;
constexpr int kServerHeartBeat = 2;

void PutWord(std::string& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(word >> (8 * i)));
}

// The cast to unsigned char keeps a byte such as 0x80 from widening with its upper bits set where
// char is signed. The caller makes sure that four bytes follow at.
uint32_t Word(const std::string& bytes, size_t at) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return word;
}

void SendAll(int client, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // A failed send drops the rest; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
        ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}
}  // namespace

PacketServer::PacketServer() {
    listener_ = framework::testing::OpenLoopbackListener(port_);
    thread_ = std::thread([this] { Serve(); });
}

PacketServer::~PacketServer() {
    stop_ = true;
    // The listener is closed after the join, so the thread cannot poll a closed descriptor.
    thread_.join();
    ::close(listener_);
}

std::string PacketServer::Frame(int id, const std::string& body) {
    std::string frame;
    // The length counts the body length word too: id 2 with an empty body gives 0x02000004, on the
    // wire 04 00 00 02. The sum must fit in 24 bits, or it would run into the id.
    PutWord(frame, (static_cast<uint32_t>(id) << 24) | static_cast<uint32_t>(4 + body.size()));
    PutWord(frame, static_cast<uint32_t>(body.size()));
    return frame + body;
}

void PacketServer::Send(std::vector<std::string> pieces) {
    std::lock_guard lock(mutex_);
    for (std::string& piece : pieces)
        outgoing_.push_back(std::move(piece));
}

std::vector<PacketServer::Received> PacketServer::received() {
    std::lock_guard lock(mutex_);
    return received_;
}

void PacketServer::Parse(int client) {
    std::string answers;
    while (buffer_.size() >= 4) {
        const uint32_t header = Word(buffer_, 0);
        const size_t length = header & 0xffffff;
        // A packet cut off by the end of a read waits in buffer_ for more bytes.
        if (buffer_.size() < 4 + length)
            break;
        Received packet{static_cast<int>(header >> 24), buffer_.substr(0, 4 + length)};
        buffer_.erase(0, 4 + length);
        if (packet.id == kClientHeartBeat) {
            ++heartBeats_;
            if (answer_)
                answers += Frame(kServerHeartBeat, "");
        }
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(packet));
    }
    // Sent after the loop, so a heartbeat is already in received() when its answer arrives.
    SendAll(client, answers);
}

void PacketServer::Serve() {
    int client = -1;
    char chunk[64 * 1024];
    while (!stop_) {
        if (client < 0) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0 &&
                (client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
                ++connections_;
                // Half a packet from the last client must not be joined to the new one's bytes.
                buffer_.clear();
            }
            continue;
        }
        std::string piece;
        {
            std::lock_guard lock(mutex_);
            // Queued pieces go ahead of a hang-up and of reading; the piece is taken out under the
            // lock but sent without it.
            if (!outgoing_.empty()) {
                piece = std::move(outgoing_.front());
                outgoing_.erase(outgoing_.begin());
            }
        }
        if (!piece.empty()) {
            SendAll(client, piece);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the next piece: another read
            continue;
        }
        if (hangUp_) {
            ::close(client);
            client = -1;
            hangUp_ = false;
            continue;
        }
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2) <= 0)
            continue;
        ssize_t got = ::recv(client, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            ::close(client);
            client = -1;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(got));
        Parse(client);
    }
    if (client >= 0)
        ::close(client);
}

}  // namespace frimble::harness
