/*
 * Drives a non-blocking TCP connection from Update, which finishes connecting, writes queued
 * packets, reads and dispatches what arrived, and then counts the heartbeat; a step that fails or
 * closes the channel ends that update. Outgoing packets pass from sendQueue_ through the helper
 * into sendBuffer_, incoming bytes from receiveBuffer_ through the helper to a handler. Fail
 * leaves the socket open but idle until Close or Connect. Because handlers may close or reconnect
 * the channel in the middle of a loop, the receiving code compares generation_ with an earlier
 * copy before it goes on.
 */
#include "framework/network/NetworkChannel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/network/NetworkComponent.h"

namespace framework {

namespace {
// Room added to receiveBuffer_ for one recv call; larger input takes several rounds of the loop in
// ProcessReceive.
constexpr size_t kReceiveChunk = 64 * 1024;

// The helper or a handler may already have given the object back to the pool, so the in-use check
// keeps it from being released twice.
void ReleaseIfPooled(IReference* reference) {
    if (reference && ReferencePool::IsInUse(reference))
        ReferencePool::Release(reference);
}

std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        // Brackets keep the colons of the IPv6 address apart from the one before the port, as in
        // [::1]:80.
        return "[" + std::string(text) + "]:" + std::to_string(ntohs(v6.sin6_port));
    }
    return {};
}

// The socket's own (getsockname) or its peer's (getpeername) address as text; empty without one.
std::string SocketAddress(int socket, int (*query)(int, sockaddr*, socklen_t*)) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (socket < 0 || query(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return AddressText(address);
}
}  // namespace

NetworkChannel::NetworkChannel(NetworkComponent& owner, std::string name, ServiceType serviceType,
                               std::unique_ptr<INetworkChannelHelper> helper)
    : owner_(owner), name_(std::move(name)), serviceType_(serviceType), helper_(std::move(helper)) {}

NetworkChannel::~NetworkChannel() {
    // Uses CloseSocket and not Close, so no event is fired: weak_from_this is already expired
    // during destruction. Packets still queued go back to the pool here.
    CloseSocket();
}

std::string NetworkChannel::LocalAddress() const {
    return SocketAddress(socket_, &::getsockname);
}

std::string NetworkChannel::RemoteAddress() const {
    return SocketAddress(socket_, &::getpeername);
}

bool NetworkChannel::SetReceiveBufferSize(int bytes) {
    return socket_ >= 0 && ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)) == 0;
}

bool NetworkChannel::SetSendBufferSize(int bytes) {
    return socket_ >= 0 && ::setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes)) == 0;
}

bool NetworkChannel::RegisterHandler(std::unique_ptr<IPacketHandler> handler) {
    if (!handler) {
        Log::Error("Network channel '{0}': packet handler is invalid.", name_);
        return false;
    }
    // The id is read before the move, because emplace may take the handler even when the id is
    // already present, and the error message still needs it.
    const int id = handler->Id();
    if (!handlers_.emplace(id, std::move(handler)).second) {
        Log::Error("Network channel '{0}' already has a handler for packet id '{1}'.", name_, id);
        return false;
    }
    return true;
}

void NetworkChannel::Fire(EventArgs* e) {
    FireFrameworkEvent(&owner_, e);
}

void NetworkChannel::Fail(NetworkErrorCode code, int socketError, std::string message) {
    // A closed channel stays Closed, as after a bad address or a Send without a socket. Otherwise
    // Failed makes Update skip the channel and Send refuse packets, while the socket stays open
    // until Close or the next Connect.
    if (state_ != State::Closed)
        state_ = State::Failed;
    Log::Warning("Network channel '{0}' error '{1}': {2}", name_, NetworkErrorCodeName(code), message);
    Fire(NetworkErrorEventArgs::Create(weak_from_this(), code, socketError, std::move(message)));
}

void NetworkChannel::Connect(const std::string& ipAddress, int port, ObjectRef userData) {
    // This also covers a failed channel, whose socket is still open; Close clears its leftover
    // buffers and queues NetworkClosed before the new attempt.
    if (socket_ >= 0)
        Close();
    // Close has already raised the number if a socket was open, but not otherwise. The exact value
    // is irrelevant, as it is only compared for equality.
    ++generation_;
    sockaddr_storage address{};
    socklen_t addressLength = 0;
    // Both references view the same storage, so after parsing, address.ss_family holds whichever
    // family was written and serves the socket call below.
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (port < 1 || port > 65535) {
        Fail(NetworkErrorCode::ConnectError, 0, "port " + std::to_string(port) + " is out of range");
        return;
    }
    // inet_pton accepts numeric addresses and does no name lookup, so a host name falls through
    // both attempts and ends as AddressFamilyError.
    if (inet_pton(AF_INET, ipAddress.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
        addressLength = sizeof(sockaddr_in);
        addressFamily_ = AddressFamily::IPv4;
    } else if (inet_pton(AF_INET6, ipAddress.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        addressLength = sizeof(sockaddr_in6);
        addressFamily_ = AddressFamily::IPv6;
    } else {
        addressFamily_ = AddressFamily::Unknown;
        Fail(NetworkErrorCode::AddressFamilyError, 0,
             "'" + ipAddress + "' is not a numeric IPv4 or IPv6 address");
        return;
    }

    socket_ = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        Fail(NetworkErrorCode::SocketError, errno,
             std::string("can not make a socket: ") + std::strerror(errno));
        return;
    }
    // Turns off Nagle's algorithm, so small packets are not held back to be merged with later
    // ones.
    int noDelay = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    state_ = State::Connecting;
    // Held until FinishConnecting passes it to the connected event; CloseSocket drops it if the
    // attempt is given up.
    connectUserData_ = std::move(userData);
    helper_->PrepareForConnecting();
    // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success also stays
    // in Connecting, so that success is reported from one place.
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), addressLength) != 0 &&
        errno != EINPROGRESS) {
        Fail(NetworkErrorCode::ConnectError, errno,
             "can not connect to " + ipAddress + ":" + std::to_string(port) + ": " + std::strerror(errno));
        return;
    }
    // Finished (or refused) in the framework update, which reports it either way.
}

void NetworkChannel::CloseSocket() {
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_RDWR);
        ::close(socket_);
        socket_ = -1;
    }
    // The queue owns its packets, so those never framed must go back to the pool before it is
    // cleared.
    for (Packet* packet : sendQueue_)
        ReleaseIfPooled(packet);
    sendQueue_.clear();
    sendBuffer_.clear();
    sendOffset_ = 0;
    receiveBuffer_.clear();
    receiveOffset_ = 0;
    ReleaseIfPooled(header_);
    header_ = nullptr;
    connectUserData_.Reset();
    state_ = State::Closed;
}

void NetworkChannel::Close() {
    if (socket_ < 0)
        return;
    // The socket is closed and the state reset before the event is fired, so the channel already
    // counts as closed when the event is made.
    CloseSocket();
    // Tells a ProcessPackets or ProcessReceive further up the call stack that the buffers it was
    // working on are gone.
    ++generation_;
    heartBeatElapseSeconds_ = 0;
    missHeartBeatCount_ = 0;
    Fire(NetworkClosedEventArgs::Create(weak_from_this()));
}

void NetworkChannel::Send(Packet* packet) {
    if (!packet) {
        Log::Error("Network channel '{0}': packet is invalid.", name_);
        return;
    }
    // Connecting passes this test, so packets queued early wait for the connection. A refused
    // packet is released here, so the caller gives it up in either case.
    if (socket_ < 0 || state_ == State::Failed) {
        ReleaseIfPooled(packet);
        Fail(NetworkErrorCode::SendError, 0,
             socket_ < 0 ? "You must connect first." : "The channel failed; connect again first.");
        return;
    }
    sendQueue_.push_back(packet);
}

void NetworkChannel::FinishConnecting() {
    // The zero timeout makes poll return at once; with no result yet, the state stays Connecting
    // and the next update asks again.
    pollfd p{socket_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0)
        return;
    // poll also reports a refused connection as ready, so SO_ERROR is what tells success from
    // failure.
    int socketError = 0;
    socklen_t length = sizeof(socketError);
    ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (socketError != 0) {
        Fail(NetworkErrorCode::ConnectError, socketError,
             std::string("can not connect: ") + std::strerror(socketError));
        return;
    }
    state_ = State::Connected;
    // The heartbeat starts afresh, so time and misses from an earlier connection do not count
    // against this one.
    heartBeatElapseSeconds_ = 0;
    missHeartBeatCount_ = 0;
    Fire(NetworkConnectedEventArgs::Create(weak_from_this(), std::move(connectUserData_)));
    connectUserData_.Reset();
}

bool NetworkChannel::ProcessSend() {
    // First frames the whole queue into sendBuffer_, then writes as much as the socket accepts.
    // Bytes left from an earlier update are in front, so the order of packets is kept.
    for (size_t i = 0; i < sendQueue_.size(); ++i) {
        Packet* packet = sendQueue_[i];
        sendStream_.Clear();
        const bool ok = helper_->Serialize(*packet, sendStream_);
        ReleaseIfPooled(packet);
        if (!ok) {
            // Packet i is already released and the earlier ones were framed, so just those after
            // it remain to be given back.
            for (size_t j = i + 1; j < sendQueue_.size(); ++j)
                ReleaseIfPooled(sendQueue_[j]);
            sendQueue_.clear();
            Fail(NetworkErrorCode::SerializeError, 0, "Serialized packet failure.");
            return false;
        }
        sendBuffer_.insert(sendBuffer_.end(), sendStream_.Data(), sendStream_.Data() + sendStream_.Length());
        // Counts framed packets; their bytes may still be waiting in sendBuffer_.
        ++sentPacketCount_;
    }
    sendQueue_.clear();

    while (sendOffset_ < sendBuffer_.size()) {
        // MSG_NOSIGNAL turns a write to a broken connection into an EPIPE error instead of a
        // SIGPIPE signal, which by default ends the process.
        ssize_t sent =
            ::send(socket_, sendBuffer_.data() + sendOffset_, sendBuffer_.size() - sendOffset_, MSG_NOSIGNAL);
        if (sent > 0) {
            // A partial write moves the offset only: with 30 bytes buffered and 12 accepted, the
            // next call starts at byte 12.
            sendOffset_ += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;  // the rest goes out in a later update
        Fail(NetworkErrorCode::SendError, errno, std::string("send failed: ") + std::strerror(errno));
        return false;
    }
    // The buffer is reset once all of it is written; until then the sent part stays in front of
    // sendOffset_.
    if (sendOffset_ == sendBuffer_.size()) {
        sendBuffer_.clear();
        sendOffset_ = 0;
    }
    return true;
}

bool NetworkChannel::ProcessReceive() {
    // Reads until the socket would block, then parses everything gathered in one go.
    for (;;) {
        const size_t used = receiveBuffer_.size();
        receiveBuffer_.resize(used + kReceiveChunk);
        ssize_t got = ::recv(socket_, receiveBuffer_.data() + used, kReceiveChunk, 0);
        // Cuts the unused room off again: with 100 bytes held and 40 received, the size goes from
        // 65636 to 140, and after an error it returns to 100.
        receiveBuffer_.resize(used + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got > 0)
            continue;
        if (got == 0) {
            // The other end closed: deliver what came before, then close. A packet cut off by
            // the close is an error, not a quiet end.
            uint64_t generation = generation_;
            if (!ProcessPackets() || generation != generation_)
                return false;
            // ProcessPackets has moved any tail to the front. Zero bytes left can still be a cut
            // packet: a parsed header in header_ means its body never came.
            if (const size_t left = receiveBuffer_.size() - receiveOffset_; left > 0 || header_) {
                Fail(NetworkErrorCode::ReceiveError, 0,
                     "the connection closed in the middle of a packet (" + std::to_string(left) +
                         (header_ ? " of " + std::to_string(header_->PacketLength()) + " bytes of its body)"
                                  : " bytes of its header)"));
                if (generation != generation_)
                    return false;
            }
            Close();
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return ProcessPackets();
        Fail(NetworkErrorCode::ReceiveError, errno, std::string("receive failed: ") + std::strerror(errno));
        return false;
    }
}

bool NetworkChannel::ProcessPackets() {
    const uint64_t generation = generation_;
    const auto headerLength = static_cast<size_t>(helper_->PacketHeaderLength());
    for (;;) {
        const size_t available = receiveBuffer_.size() - receiveOffset_;
        // header_ is the parser's state: null means a header comes next, otherwise the body it
        // announced. It survives between updates, so a body may arrive over several of them.
        if (!header_) {
            if (available < headerLength || headerLength == 0)
                break;
            receiveStream_.Assign(receiveBuffer_.data() + receiveOffset_, headerLength);
            receiveOffset_ += headerLength;
            ObjectRef customError;
            header_ = helper_->DeserializePacketHeader(receiveStream_, customError);
            if (customError)
                Fire(NetworkCustomErrorEventArgs::Create(weak_from_this(), customError));
            if (!header_) {
                Fail(NetworkErrorCode::DeserializePacketHeaderError, 0, "Packet header is invalid.");
                return false;
            }
            const int length = header_->PacketLength();
            // Checked before the length is cast to size_t, where a negative value would become
            // huge and the body would be waited for without end.
            if (length < 0 || length > MaxPacketLength) {
                ReleaseIfPooled(header_);
                header_ = nullptr;
                Fail(NetworkErrorCode::DeserializePacketHeaderError, 0,
                     "Packet header announces " + std::to_string(length) + " bytes.");
                return false;
            }
            // Goes round again so that available is computed without the header. A body of length
            // 0 is then complete at once.
            continue;
        }
        const auto length = static_cast<size_t>(header_->PacketLength());
        if (available < length)
            break;
        // The copy keeps the helper's input valid even if the channel is closed and receiveBuffer_
        // cleared during the call.
        receiveStream_.Assign(receiveBuffer_.data() + receiveOffset_, length);
        receiveOffset_ += length;
        IPacketHeader* header = header_;
        // Detached before the helper runs, so that a Close from inside it does not release the
        // header still in use.
        header_ = nullptr;
        // Any packet from the other end shows it is alive.
        missHeartBeatCount_ = 0;
        if (resetHeartBeatElapseOnReceive_)
            heartBeatElapseSeconds_ = 0;
        ObjectRef customError;
        Packet* packet = helper_->DeserializePacket(*header, receiveStream_, customError);
        ReleaseIfPooled(header);
        if (customError)
            Fire(NetworkCustomErrorEventArgs::Create(weak_from_this(), customError));
        if (packet) {
            ++receivedPacketCount_;
            Dispatch(*packet);
            ReleaseIfPooled(packet);
        }
        // A handler may have closed, reconnected or failed the channel.
        if (generation != generation_ || state_ != State::Connected)
            return false;
    }
    // Drop what has been parsed; keep the partial tail.
    if (receiveOffset_ > 0) {
        // Done once after the loop, so the tail is not moved for each packet. With 8-byte headers,
        // a 20-byte body and 30 bytes held, 28 are erased and 2 stay for the next header.
        receiveBuffer_.erase(receiveBuffer_.begin(),
                             receiveBuffer_.begin() + static_cast<ptrdiff_t>(receiveOffset_));
        receiveOffset_ = 0;
    }
    return true;
}

// A handler registered for the id takes precedence over the default one. ProcessPackets releases
// the packet after this returns, so a handler must not keep the reference.
void NetworkChannel::Dispatch(Packet& packet) {
    ObjectRef sender(this);
    if (auto it = handlers_.find(packet.Id()); it != handlers_.end()) {
        it->second->Handle(sender, packet);
        return;
    }
    if (defaultHandler_) {
        defaultHandler_(sender, packet);
        return;
    }
    Log::Warning("Network channel '{0}' has no handler for packet id '{1}'; the packet is dropped.", name_,
                 packet.Id());
}

void NetworkChannel::UpdateHeartBeat(float realElapseSeconds) {
    if (heartBeatInterval_ <= 0)
        return;
    heartBeatElapseSeconds_ += realElapseSeconds;
    if (heartBeatElapseSeconds_ < heartBeatInterval_)
        return;
    // Restarts from zero, so time beyond the interval is not carried over.
    heartBeatElapseSeconds_ = 0;
    // Takes the count before raising it, so the first beat after a received packet sees 0 and
    // fires nothing. At an interval of 30 seconds with no reply, the beat at 30 sees 0 and the one
    // at 60 sees 1 and reports it.
    const int missed = missHeartBeatCount_++;
    const uint64_t generation = generation_;
    if (helper_->SendHeartBeat() && missed > 0 && generation == generation_)
        Fire(NetworkMissHeartBeatEventArgs::Create(weak_from_this(), missed));
}

void NetworkChannel::Update(float, float realElapseSeconds) {
    if (socket_ < 0)
        return;
    if (state_ == State::Connecting) {
        FinishConnecting();
        // A connection finished just now goes on in the same update, so packets queued while
        // connecting are sent without waiting for the next.
        if (state_ != State::Connected)
            return;
    }
    if (state_ != State::Connected)
        return;
    if (!ProcessSend())
        return;
    if (!ProcessReceive())
        return;
    UpdateHeartBeat(realElapseSeconds);
}

}  // namespace framework
