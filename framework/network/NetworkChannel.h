// One TCP connection of the network manager, on a non-blocking POSIX socket polled in the
// framework update: connect, send packets framed by the channel helper, read packet headers of the
// helper's fixed length and the packets they announce, dispatch each packet to the handler of its
// id, and count heartbeats. Connection changes and errors go out as queued network events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/ObjectRef.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/MemoryStream.h"
#include "framework/network/NetworkEvents.h"
#include "framework/network/Packet.h"

namespace framework {

class NetworkComponent;

enum class ServiceType {
    Tcp = 0,
};

enum class AddressFamily {
    Unknown = 0,
    IPv4,
    IPv6,
};

class NetworkChannel : public std::enable_shared_from_this<NetworkChannel> {
public:
    static constexpr float DefaultHeartBeatInterval = 30.0f;
    // A header announcing more than this is treated as corrupt.
    static constexpr int MaxPacketLength = 16 * 1024 * 1024;

    using DefaultHandler = std::function<void(const ObjectRef& sender, Packet& packet)>;

    NetworkChannel(NetworkComponent& owner, std::string name, ServiceType serviceType,
                   std::unique_ptr<INetworkChannelHelper> helper);
    ~NetworkChannel();
    NetworkChannel(const NetworkChannel&) = delete;
    NetworkChannel& operator=(const NetworkChannel&) = delete;

    const std::string& Name() const { return name_; }
    ServiceType GetServiceType() const { return serviceType_; }
    AddressFamily GetAddressFamily() const { return addressFamily_; }
    INetworkChannelHelper& Helper() const { return *helper_; }
    bool Connected() const { return state_ == State::Connected; }
    // "ip:port" of each end while a socket is open, else empty.
    std::string LocalAddress() const;
    std::string RemoteAddress() const;

    // Packets waiting to be sent, sent so far, and received and dispatched so far.
    int SendPacketCount() const { return static_cast<int>(sendQueue_.size()); }
    int SentPacketCount() const { return sentPacketCount_; }
    int ReceivedPacketCount() const { return receivedPacketCount_; }

    // 0 or less turns the heartbeat off.
    float HeartBeatInterval() const { return heartBeatInterval_; }
    void SetHeartBeatInterval(float seconds) { heartBeatInterval_ = seconds; }
    float HeartBeatElapseSeconds() const { return heartBeatElapseSeconds_; }
    int MissHeartBeatCount() const { return missHeartBeatCount_; }
    // A received packet always clears the missed count; with this set it also restarts the interval.
    bool ResetHeartBeatElapseSecondsWhenReceivePacket() const { return resetHeartBeatElapseOnReceive_; }
    void SetResetHeartBeatElapseSecondsWhenReceivePacket(bool value) {
        resetHeartBeatElapseOnReceive_ = value;
    }

    // Socket buffer sizes; false (nothing changed) without an open socket. For PrepareForConnecting.
    bool SetReceiveBufferSize(int bytes);
    bool SetSendBufferSize(int bytes);

    // One handler per packet id; a second for the same id is refused (reported).
    bool RegisterHandler(std::unique_ptr<IPacketHandler> handler);
    // For packets whose id has no handler.
    void SetDefaultHandler(DefaultHandler handler) { defaultHandler_ = std::move(handler); }

    // Closes any open connection, then connects to a numeric IPv4 or IPv6 address. The result comes
    // as NetworkConnected (carrying `userData`) or NetworkError in a later framework update.
    void Connect(const std::string& ipAddress, int port, ObjectRef userData = {});
    // Closes the socket, drops what was waiting to be sent or half received, and queues
    // NetworkClosed. Nothing when no socket is open.
    void Close();
    // Queues the packet (taking it: it returns to the pool once written); it is framed and written
    // in the framework update. While connecting it waits for the connection. Without a socket, or
    // after an error, it is refused with a NetworkError.
    void Send(Packet* packet);

    // Called by the network manager in every framework update.
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    enum class State { Closed, Connecting, Connected, Failed };

    void Fail(NetworkErrorCode code, int socketError, std::string message);
    void CloseSocket();
    void Fire(EventArgs* e);
    void FinishConnecting();
    bool ProcessSend();
    bool ProcessReceive();
    // Parses and dispatches what has been received; false when the channel failed or closed.
    bool ProcessPackets();
    void Dispatch(Packet& packet);
    void UpdateHeartBeat(float realElapseSeconds);

    NetworkComponent& owner_;
    std::string name_;
    ServiceType serviceType_;
    std::unique_ptr<INetworkChannelHelper> helper_;
    std::unordered_map<int, std::unique_ptr<IPacketHandler>> handlers_;
    DefaultHandler defaultHandler_;

    State state_ = State::Closed;
    int socket_ = -1;
    AddressFamily addressFamily_ = AddressFamily::Unknown;
    ObjectRef connectUserData_;
    // Bumped by every Connect and Close: a handler may do either while packets are dispatched.
    uint64_t generation_ = 0;

    std::vector<Packet*> sendQueue_;
    MemoryStream sendStream_;
    std::vector<uint8_t> sendBuffer_;  // framed bytes not yet written
    size_t sendOffset_ = 0;
    std::vector<uint8_t> receiveBuffer_;
    size_t receiveOffset_ = 0;
    MemoryStream receiveStream_;
    IPacketHeader* header_ = nullptr;  // parsed, its packet not yet complete
    int sentPacketCount_ = 0;
    int receivedPacketCount_ = 0;

    float heartBeatInterval_ = DefaultHeartBeatInterval;
    float heartBeatElapseSeconds_ = 0;
    int missHeartBeatCount_ = 0;
    bool resetHeartBeatElapseOnReceive_ = false;
};

}  // namespace framework
